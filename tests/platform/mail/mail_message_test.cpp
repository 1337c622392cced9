/*
 * Checks how a message becomes the argument list of a mail program and how the end of that program
 * becomes a result code. The first part compares word lists and starts nothing. The second runs
 * shell scripts written to a temporary folder, whose exit status, absence or long stay decides the
 * result.
 */
#include "platform/mail/mail_message.h"
#include "platform/mail/mail_process.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(MailHandOver, AttachmentsThenTheAddressesThatCanBeArguments)
{
    CMailMessage message;
    message.attachments = {"/tmp/a b/carte-p0.jpg", "/tmp/a b/carte-p1.jpg"};
    // Only the first and last pass: the others start with a dash and could be read as options,
    // have no @ or two, or hold a space. A non-ASCII domain is accepted.
    message.recipients = {"ami@example.org", "--attach", "-x@y", "sans-arobase", "deux@@x", "a b@c", "ok@é.fr"};
    const std::vector<std::string> expected{"xdg-email", "--attach", "/tmp/a b/carte-p0.jpg", "--attach",
                                            "/tmp/a b/carte-p1.jpg", "ami@example.org", "ok@é.fr"};
    EXPECT_EQ(MailHandOverCommand("", message), expected);
    EXPECT_EQ(MailHandOverCommand("   ", message), expected);

    // A configured command: its own words first, then the same arguments.
    std::vector<std::string> configured = MailHandOverCommand(" /opt/mail/send  --quiet ", message);
    // Runs of spaces give no empty words. Two configured words replace the one default word, hence
    // one more than expected.
    ASSERT_EQ(configured.size(), expected.size() + 1);
    EXPECT_EQ(configured[0], "/opt/mail/send");
    EXPECT_EQ(configured[1], "--quiet");
    EXPECT_EQ(std::vector<std::string>(configured.begin() + 2, configured.end()),
              std::vector<std::string>(expected.begin() + 1, expected.end()));

    // No recipient: the mail program is opened with the attachments alone.
    message.recipients.clear();
    EXPECT_EQ(MailHandOverCommand("", message).size(), 5u);
}

TEST(MailHandOver, TheCommandsEndTellsWhetherTheMessageWasTaken)
{
    TempFolder folder;
    const std::string record = folder.File("args");
    const std::string script = folder.File("mailer");
    // Each argument is written with a bar after it, so "x y" arriving as two arguments would show.
    // The exit status comes from the environment the script inherits.
    TempFolder::Write(script, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + record + "'\nexit \"$EXIT\"\n");
    ::chmod(script.c_str(), 0700);
    int idles = 0;
    const auto idle = [&] { ++idles; };

    setenv("EXIT", "0", 1);
    EXPECT_EQ(RunMailCommand({script, "--attach", "x y", "a@b"}, idle), MAIL_HANDED_OVER);
    EXPECT_EQ(TempFolder::Read(record), "--attach|x y|a@b|");
    setenv("EXIT", "4", 1);
    EXPECT_EQ(RunMailCommand({script}, idle), MAIL_REFUSED);
    unsetenv("EXIT");
    EXPECT_EQ(RunMailCommand({folder.File("missing-mailer")}, idle), MAIL_NO_PROGRAM);
    EXPECT_EQ(RunMailCommand({}, idle), MAIL_NO_PROGRAM);

    // A program that stays (the mail program itself) is left running once the time is up.
    TempFolder::Write(script, "#!/bin/sh\nsleep 5\n");
    EXPECT_EQ(RunMailCommand({script}, idle, 200), MAIL_HANDED_OVER);
    EXPECT_GT(idles, 0);
}
