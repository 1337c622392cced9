/*
 * Asks the CUPS server about its queues, with one short-lived connection for each question. A
 * query gives an empty or false result when the connection fails, and copies what it needs out of
 * the CUPS structures before freeing them.
 */
#include "platform/print/printer_queue.h"

#include "platform/core/geometry.h"

#include <cups/cups.h>

namespace {

// The connection to the client's server for one question, closed with it.
struct ServerConnection {
    http_t* http = nullptr;
    // Waits at most 5000 ms; http stays null on failure, so users must test it.
    ServerConnection()
    {
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    }
    ~ServerConnection()
    {
        if (http)
            httpClose(http);
    }
};

std::string Option(const cups_dest_t* dest, const char* name)
{
    const char* value = cupsGetOption(name, dest->num_options, dest->options);
    // A missing option becomes empty text, since a std::string cannot be built from null.
    return value ? value : "";
}

} // namespace

// 2540 hundredths of a millimetre make one inch, which gives 100 units.
int HundredthsMmToDoc(int hundredthsMm) { return MulDiv(hundredthsMm, 100, 2540); }

std::string GetDefaultQueueName()
{
    ServerConnection server;
    if (!server.http)
        return {};
    // A null name asks for the default queue.
    cups_dest_t* dest = cupsGetNamedDest(server.http, nullptr, nullptr);
    if (!dest)
        return {};
    std::string name = dest->name;
    cupsFreeDests(1, dest);
    return name;
}

std::vector<std::string> ListQueueNames()
{
    std::vector<std::string> names;
    ServerConnection server;
    if (!server.http)
        return names;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(server.http, &dests);
    // An instance is a saved set of options for a queue, so skipping instances lists each queue
    // once.
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance)
            names.push_back(dests[i].name);
    cupsFreeDests(count, dests);
    return names;
}

bool ReadQueueInfo(const std::string& queue, PrinterQueueInfo* info)
{
    ServerConnection server;
    if (!server.http)
        return false;
    cups_dest_t* dest = cupsGetNamedDest(server.http, queue.empty() ? nullptr : queue.c_str(), nullptr);
    if (!dest)
        return false;
    // Filled locally and copied out at the end, so *info is untouched when the result is false.
    PrinterQueueInfo out;
    out.name = dest->name;
    out.driverName = Option(dest, "printer-make-and-model");
    out.port = Option(dest, "device-uri");
    // These details are optional: without them the 600 dpi and zero margins of PrinterQueueInfo
    // remain.
    if (cups_dinfo_t* dinfo = cupsCopyDestInfo(server.http, dest)) {
        if (ipp_attribute_t* res = cupsFindDestDefault(server.http, dest, dinfo, "printer-resolution")) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = ippGetResolution(res, 0, &y, &units);
            if (x > 0 && y > 0) {
                // Dots per centimetre times 2.54 gives dots per inch: 236 becomes about 599.
                out.dpiX = units == IPP_RES_PER_CM ? MulDiv(x, 254, 100) : x;
                out.dpiY = units == IPP_RES_PER_CM ? MulDiv(y, 254, 100) : y;
            }
        }
        cups_size_t size{};
        if (cupsGetDestMediaDefault(server.http, dest, dinfo, 0, &size)) {
            // CUPS gives these in hundredths of a millimetre, the unit of the fields.
            out.marginLeft = size.left;
            out.marginTop = size.top;
            out.marginRight = size.right;
            out.marginBottom = size.bottom;
        }
        cupsFreeDestInfo(dinfo);
    }
    cupsFreeDests(1, dest);
    *info = out;
    return true;
}
