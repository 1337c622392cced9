// What the program asks of the CUPS server about its queues: the default queue, the queues
// there are, and of one queue its names, device, resolution and the unprintable margins of
// its default media. The server is the client's (CUPS_SERVER or the client configuration).
#pragma once

#include <string>
#include <vector>

struct PrinterQueueInfo {
    std::string name;        // the queue's name, the printer's device name
    std::string driverName;  // make and model of its driver
    std::string port;        // the device it prints to
    int dpiX = 600;          // resolution; 600 when the queue names none
    int dpiY = 600;
    // Unprintable margins of the default media in hundredths of a millimetre.
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

// The server's default queue, empty when there is none (or no server).
std::string GetDefaultQueueName();
std::vector<std::string> ListQueueNames();
// False when the server has no such queue; queue empty asks for the default one.
bool ReadQueueInfo(const std::string& queue, PrinterQueueInfo* info);
// Tenths of a millimetre to document units (hundredths of an inch), rounded.
int HundredthsMmToDoc(int hundredthsMm);
