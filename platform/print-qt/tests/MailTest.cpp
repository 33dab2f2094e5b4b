// The PDF printer: the e-mail command lines read from a job and left off its PDF, the message
// file in the outbox (parsed back), delivery to a small SMTP listener, and the failures that
// keep the PDF.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <atomic>
#include <map>
#include <thread>

#include "platform/print-qt/Mail.h"
#include "platform/print-qt/Printers.h"
#include "platform/print-qt/Settings.h"
#include "platform/print-qt/tests/Helpers.h"

using testutil::TempDir;

namespace {

// The map is taken by value, and the outbox and sender are set last, so they win over the same
// keys in the caller's entries. That keeps each test's files inside its own temporary folder.
printqt::PrintSettings Settings(const TempDir& dir, std::map<std::string, std::string> more = {}) {
    more["VIDI_PDF_OUTBOX"] = dir / "outbox";
    more["VIDI_MAIL_FROM"] = "office@dairy.example";
    return printqt::PrintSettingsFrom(more);
}

// A statement as the column engine prints it: the command block (one text with line ends, as
// the engine joins the block), a new page, then the statement.
void PrintStatement(print::Printer& p, const std::string& address) {
    p.SetFontName("Arial");
    p.SetFontSize(9);
    // The attachment name given here also names the file in the outbox, so the tests below look
    // for "Statement 1042" with .eml or .pdf.
    p.PrintCommandBlock("#_ email " + address +
                        " _#\r\n"
                        "#_ emailsubject Statement for March _#\r\n"
                        "#_ emailAttachmentName Statement 1042.pdf _#\r\n"
                        "#_ emailbody Dear customer,\r\n"
                        "please find your statement attached.\r\n"
                        "Regards _#\r\n\r\n\r\n");
    // Without this page break the commands and the statement would share a page, and the check
    // that a whole page is left off the PDF would have nothing to count.
    p.NewPage();
    p.Print("  GOLDEN DAIRY");
    p.Print(" Statement of account 1042");
}

// A parsed multipart message. The maps match header names by exact case and keep one value for
// each name; the parts stay in the order of the message.
struct Message {
    std::map<std::string, std::string> headers;
    std::vector<std::pair<std::map<std::string, std::string>, std::string>>
        parts;  // headers, content
};

std::map<std::string, std::string> Headers(const std::string& block) {
    std::map<std::string, std::string> h;
    std::size_t b = 0;
    while (b < block.size()) {
        auto e = block.find("\r\n", b);
        // A last line without a line end runs to the end of the block; b then lands past the end
        // and stops the loop.
        if (e == std::string::npos) e = block.size();
        const std::string line = block.substr(b, e - b);
        const auto colon = line.find(':');
        if (colon != std::string::npos) h[line.substr(0, colon)] = line.substr(colon + 2);
        b = e + 2;
    }
    return h;
}

// Splits a message at its first blank line, takes the boundary from the Content-Type header, and
// reads each stretch between two boundary markers as a part with its own headers and content. It
// expects well-formed multipart input, as it has no error result.
Message Parse(const std::string& m) {
    Message r;
    const auto end = m.find("\r\n\r\n");
    // The extra 2 keeps the line end of the last header.
    r.headers = Headers(m.substr(0, end + 2));
    const std::string ct = r.headers["Content-Type"];
    const auto q = ct.find("boundary=\"");
    // The text boundary=" is 10 characters long, and 11 also counts the closing quote, so the
    // boundary must be the last parameter. For multipart/mixed; boundary="abc" the position q is
    // 17 and the size 31, which leaves 31 - 17 - 11 = 3 characters.
    const std::string boundary = "--" + ct.substr(q + 10, ct.size() - q - 11);
    // Starting at the blank line skips the header that declares the boundary.
    std::size_t pos = m.find(boundary, end);
    // The closing marker is the boundary followed by two more hyphens; it ends the loop without
    // adding a part.
    while (pos != std::string::npos && m.compare(pos + boundary.size(), 2, "--") != 0) {
        const std::size_t start = pos + boundary.size() + 2;
        const std::size_t next = m.find(boundary, start);
        const std::string part = m.substr(start, next - start);
        const auto sep = part.find("\r\n\r\n");
        // The content keeps the line end that stands before the next marker, which is why the
        // expected body text further down ends in CR LF.
        r.parts.push_back({Headers(part.substr(0, sep + 2)), part.substr(sep + 4)});
        pos = next;
    }
    return r;
}

// Qt's default decoding skips characters outside the base64 alphabet, so the line breaks of an
// encoded attachment need not be removed first.
std::string Base64Decode(const std::string& s) {
    return QByteArray::fromBase64(QByteArray::fromStdString(s)).toStdString();
}

// A one-connection SMTP server on 127.0.0.1 that accepts one message; every read waits at most
// a few seconds, so the test cannot hang.
class SmtpListener {
  public:
    // The socket already listens before the thread starts, so a client may connect as soon as the
    // constructor returns: the connection waits in the queue until Serve accepts it.
    explicit SmtpListener(bool offerAuth = false) : offerAuth_(offerAuth) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname then tells which one, so test
        // runs side by side do not collide.
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SmtpListener() {
        // The thread must end before the socket is closed, as Serve polls and accepts on it. If no
        // client ever connects, this waits for the five seconds of the poll.
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    // Valid once the client is done (after EndDoc returned).
    std::string Transcript() {
        thread_.join();
        // A joined thread cannot be joined again. The empty one put in its place lets the
        // destructor, or a second call, join as usual.
        thread_ = std::thread([] {});
        return transcript_;
    }
    // This does not wait for the server thread, so call Transcript first; its join puts the
    // thread's writes before this read.
    std::string Data() const { return data_; }

  private:
    // The limit is 5000 milliseconds. A timeout (0) and an error (-1) both count as not readable.
    bool WaitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 5000) == 1;
    }
    void Send(int c, const std::string& s) { (void)!::write(c, s.data(), s.size()); }
    // Returns one line without its CR LF. Bytes read beyond it stay in buf, so the same buffer
    // must serve the whole connection: after "DATA\r\nabc" the line is "DATA" and "abc" waits for
    // the next call. False means a timeout, an error or a closed connection.
    bool ReadLine(int c, std::string& buf, std::string& line) {
        for (;;) {
            const auto e = buf.find("\r\n");
            if (e != std::string::npos) {
                line = buf.substr(0, e);
                buf.erase(0, e + 2);
                return true;
            }
            if (!WaitReadable(c)) return false;
            char tmp[4096];
            const auto n = ::read(c, tmp, sizeof tmp);
            if (n <= 0) return false;
            buf.append(tmp, static_cast<std::size_t>(n));
        }
    }
    // Runs on the listener's thread and answers one client until QUIT, a closed connection or five
    // seconds of silence. Command lines go to transcript_ and message lines to data_, so a test
    // can check the envelope and the message apart.
    void Serve() {
        if (!WaitReadable(fd_)) return;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        Send(c, "220 test ESMTP\r\n");
        std::string buf, line;
        while (ReadLine(c, buf, line)) {
            transcript_ += line + "\n";
            // Four characters tell the commands apart, so "MAIL FROM:<...>" becomes "MAIL" and
            // gets the general answer at the end. The comparison expects capitals.
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO") {
                // In SMTP a hyphen after the code announces another reply line and a blank marks
                // the last one, so the client waits for both lines.
                Send(c, offerAuth_ ? "250-localhost\r\n250 AUTH PLAIN LOGIN\r\n"
                                   : "250-localhost\r\n250 OK\r\n");
            } else if (verb == "DATA") {
                // After this reply the client sends the message, which ends at a line with a
                // single dot. The inner loop uses up those lines, so none of them is taken for a
                // command.
                Send(c, "354 go on\r\n");
                while (ReadLine(c, buf, line) && line != ".") data_ += line + "\r\n";
                Send(c, "250 queued\r\n");
            } else if (verb == "QUIT") {
                Send(c, "221 bye\r\n");
                break;
            } else if (verb == "AUTH") {
                // Every login is accepted, so a client that did send credentials would get through
                // and leave the AUTH line in the transcript for the test to find.
                Send(c, "235 ok\r\n");
            } else {
                Send(c, "250 OK\r\n");
            }
        }
        ::close(c);
    }

    bool offerAuth_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Written by the server thread alone and read by the test after the join, so no lock is
    // needed.
    std::string transcript_, data_;
};

}  // namespace

namespace {
// The ops of a surface marked as a command block, as PrintCommandBlock marks them.
std::vector<print::Op> Block(const print::RecordingSurface& s) {
    // A copy, so the caller can clear the surface and draw on it again while the marked ops live
    // on. RecordingPrinter::Add sets the same flag from InCommandBlock.
    std::vector<print::Op> ops = s.Ops();
    for (auto& op : ops) op.commands = true;
    return ops;
}
}  // namespace

// One block carries all four commands, with a body over two lines, on a page of its own.
TEST(MailCommands, ReadFromTheJobAndLeftOffItsPages) {
    print::RecordingSurface page(11000, 16000);
    page.Print(
        "#_ email a@b.com _#\r\n#_ emailsubject Order 7 _#\r\n#_ emailbody line one\r\n"
        "line two   \r\n _#\r\n#_ emailAttachmentName order.pdf _#");
    printqt::Pages pages{Block(page), {}};
    page.Cls();
    page.Print("Order 7");
    // The second page is filled in only now because the same surface, cleared in between, draws
    // both pages.
    pages[1] = page.Ops();
    const auto mc = printqt::TakeMailCommands(pages);
    EXPECT_TRUE(mc.any);
    EXPECT_EQ(mc.email, "a@b.com");
    EXPECT_EQ(mc.subject, "Order 7");
    // The line end inside the body stays; the blanks and the line end before the closing mark are
    // dropped.
    EXPECT_EQ(mc.body, "line one\r\nline two");
    EXPECT_EQ(mc.attachmentName, "order.pdf");
    ASSERT_EQ(pages.size(), 1u);  // the command page is gone
    ASSERT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[0][0].text, "Order 7");
}

TEST(MailCommands, OnlyTheBlockCommandsAndTheFirstOfEachCounts) {
    print::RecordingSurface s(11000, 16000);
    s.Print("#_ email first@b.com _#");
    s.Print("#_ email second@b.com _#");
    s.Print("#_ emailsubject Runs on");
    s.Print("to the end");
    std::vector<print::Op> ops = Block(s);
    // Text printed outside the block, however it looks, is the document's.
    s.Cls();
    s.Print("Account #_5 and 12#_ stay");
    s.Print("#_ email thief@evil.example _#");
    ops.insert(ops.begin(), s.Ops().begin(), s.Ops().end());
    printqt::Pages pages{ops};
    const auto mc = printqt::TakeMailCommands(pages);
    // The value is spread over two printed texts, which are joined with a blank.
    EXPECT_EQ(mc.subject, "Runs on to the end");  // an open value ends with its block
    EXPECT_EQ(mc.email, "first@b.com");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 2u);
    EXPECT_EQ(pages[0][0].text, "Account #_5 and 12#_ stay");
    EXPECT_EQ(pages[0][1].text, "#_ email thief@evil.example _#");

    // A job without commands must come through with its page untouched.
    print::RecordingSurface plain(11000, 16000);
    plain.Print("nothing to mail");
    printqt::Pages none{plain.Ops()};
    EXPECT_FALSE(printqt::TakeMailCommands(none).any);
    EXPECT_EQ(none[0].size(), 1u);
}

TEST(Mail, AddressesAndHeaderValues) {
    struct Case {
        const char* address;
        bool valid;
    };
    // One address only is accepted. It ends up between angle brackets in the To header and in RCPT
    // TO, where a comma, a blank, a bracket or a line end would change the meaning of the line.
    const Case cases[] = {
        {"accounts@golden-dairy.com.au", true},
        {"a.b+c@x.org", true},
        {"a@localhost", true},
        {"a@b.com, c@d.com", false},
        {"a@b.com c@d.com", false},
        {"a@b.com\r\nBcc: x@y.z", false},
        {"a;b@c.com", false},
        {"<a@b.com>", false},
        {"@b.com", false},
        {"a@", false},
        {"a@@b.com", false},
        {"a@b..com", false},
        {"", false},
        {"a@b_c.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(printqt::ValidAddress(c.address), c.valid) << c.address;

    // CR and LF each become a blank, hence two blanks before "Bcc", and the ends are trimmed. A
    // line end left in the value would start a new header.
    EXPECT_EQ(printqt::HeaderValue(" Hi\r\nBcc: x@y.z "), "Hi  Bcc: x@y.z");
    // Only the last part of the path is kept, and ".pdf" is added where it is absent. An extension
    // in capitals counts as present, as the next check shows.
    EXPECT_EQ(printqt::SafeAttachmentName("../../etc/passwd"), "passwd.pdf");
    EXPECT_EQ(printqt::SafeAttachmentName("Inv 12.PDF"), "Inv 12.PDF");
    // The name stands between double quotes in the part's headers, so a quote inside it would end
    // it early.
    EXPECT_EQ(printqt::SafeAttachmentName("a\"b.pdf"), "a_b.pdf");
    EXPECT_EQ(printqt::SafeAttachmentName("  "), "document.pdf");
}

TEST(PdfMachine, JobWithCommandsBecomesAMessageFile) {
    TempDir dir;
    printqt::PdfMachinePrinter pdf(Settings(dir));
    EXPECT_EQ(pdf.DeviceName(), "PDFMACHINE");
    PrintStatement(pdf, "accounts@customer.example");
    ASSERT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(pdf.TakeErrors().empty());
    // The message alone stays in the outbox: it holds the PDF.
    EXPECT_EQ(testutil::Files(dir / "outbox"), std::vector<std::string>{"Statement 1042.eml"});
    ASSERT_EQ(pdf.LastMessage(), dir / "outbox/Statement 1042.eml");
    // What the user is told: one e-mail, in the outbox; taking it clears it.
    PrintStatement(pdf, "accounts@customer.example");
    ASSERT_TRUE(pdf.EndDoc());
    const print::Printer::Mailed mailed = pdf.TakeMailed();
    // The mail of the first job had not been taken yet, so both jobs are counted.
    EXPECT_EQ(mailed.count, 2);
    EXPECT_EQ(mailed.where, "written to the outbox " + std::string(dir / "outbox"));
    EXPECT_EQ(pdf.TakeMailed().count, 0);

    const std::string raw = testutil::ReadAll(pdf.LastMessage());
    // A blank line made with CR LF reads CR LF CR LF, so two LFs side by side would mean a bare
    // line end.
    EXPECT_EQ(raw.find("\n\n"), std::string::npos);  // CR LF throughout
    const Message m = Parse(raw);
    EXPECT_EQ(m.headers.at("From"), "<office@dairy.example>");
    EXPECT_EQ(m.headers.at("To"), "<accounts@customer.example>");
    EXPECT_EQ(m.headers.at("Subject"), "Statement for March");
    EXPECT_EQ(m.headers.at("MIME-Version"), "1.0");
    // These values differ from run to run, so only their presence is checked.
    EXPECT_TRUE(m.headers.count("Date") && m.headers.count("Message-ID"));
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[0].first.at("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(m.parts[0].second,
              "Dear customer,\r\nplease find your statement attached.\r\nRegards\r\n");
    EXPECT_EQ(m.parts[1].first.at("Content-Type"), "application/pdf; name=\"Statement 1042.pdf\"");
    EXPECT_EQ(m.parts[1].first.at("Content-Disposition"),
              "attachment; filename=\"Statement 1042.pdf\"");
    EXPECT_EQ(m.parts[1].first.at("Content-Transfer-Encoding"), "base64");
    const std::string attachment = Base64Decode(m.parts[1].second);
    ASSERT_EQ(attachment.substr(0, 5), "%PDF-");

    // The checks above need no outside tool and have run by now; only reading the PDF's text
    // depends on pdftotext.
    if (!testutil::HavePdfToText()) return;
    const std::string pdfPath = dir / "attached.pdf";
    QFile f(QString::fromStdString(pdfPath));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(attachment.data(), static_cast<qint64>(attachment.size()));
    // Closing flushes the file, so pdftotext finds all of it.
    f.close();
    const std::string text = testutil::PdfToText(pdfPath, "-layout");
    EXPECT_NE(text.find("Statement of account 1042"), std::string::npos);
    EXPECT_EQ(text.find("#_"), std::string::npos);
    EXPECT_EQ(text.find("email"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);  // the command page is left off
}

TEST(PdfMachine, JobWithoutCommandsIsKeptAsPdf) {
    TempDir dir;
    printqt::PdfMachinePrinter pdf(Settings(dir));
    pdf.Print("Supplier order");
    ASSERT_TRUE(pdf.EndDoc());
    const auto files = testutil::Files(dir / "outbox");
    ASSERT_EQ(files.size(), 1u);
    // No command gave the file a name, so only its extension is checked.
    EXPECT_EQ(files[0].substr(files[0].size() - 4), ".pdf");
    EXPECT_EQ(testutil::ReadAll(pdf.LastPdf()).substr(0, 5), "%PDF-");
    EXPECT_EQ(pdf.TakeMailed().count, 0);
}

TEST(PdfMachine, BadAddressIsReportedAndThePdfKept) {
    TempDir dir;
    printqt::PdfMachinePrinter pdf(Settings(dir));
    PrintStatement(pdf, "a@b.com,evil@x.org");
    EXPECT_FALSE(pdf.EndDoc());
    const auto errors = pdf.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is not valid"), std::string::npos);
    EXPECT_EQ(testutil::Files(dir / "outbox"), std::vector<std::string>{"Statement 1042.pdf"});
    EXPECT_EQ(pdf.TakeMailed().count, 0);
    // A second job with the same name does not overwrite the kept one.
    PrintStatement(pdf, "also bad");
    EXPECT_FALSE(pdf.EndDoc());
    // The expected names are in byte order: the hyphen (45) comes before the dot (46).
    EXPECT_EQ(testutil::Files(dir / "outbox"),
              (std::vector<std::string>{"Statement 1042-2.pdf", "Statement 1042.pdf"}));
}

TEST(PdfMachine, SendsThroughSmtp) {
    TempDir dir;
    // The listener must exist before the settings are built, since its port goes into the URL.
    SmtpListener smtp;
    printqt::PdfMachinePrinter pdf(
        Settings(dir, {{"VIDI_SMTP_URL", "smtp://127.0.0.1:" + std::to_string(smtp.port())},
                       {"VIDI_SMTP_TIMEOUT", "10"}}));
    PrintStatement(pdf, "accounts@customer.example");
    const bool ok = pdf.EndDoc();
    // Taken before the assertion, so that a failed delivery shows its reason in the test output.
    const auto errors = pdf.TakeErrors();
    ASSERT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
    const std::string transcript = smtp.Transcript();
    // These are the envelope addresses, given as SMTP commands; the message's own headers are
    // checked separately below.
    EXPECT_NE(transcript.find("MAIL FROM:<office@dairy.example>"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("RCPT TO:<accounts@customer.example>"), std::string::npos)
        << transcript;
    const Message m = Parse(smtp.Data());
    EXPECT_EQ(m.headers.at("To"), "<accounts@customer.example>");
    EXPECT_EQ(m.headers.at("Subject"), "Statement for March");
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(Base64Decode(m.parts[1].second).substr(0, 5), "%PDF-");
    EXPECT_TRUE(testutil::Files(dir / "outbox").empty());  // delivered: nothing left behind
    const print::Printer::Mailed mailed = pdf.TakeMailed();
    EXPECT_EQ(mailed.count, 1);
    EXPECT_EQ(mailed.where, "sent to the mail server 127.0.0.1");
}

TEST(PdfMachine, CredentialsAreNeverSentWithoutTls) {
    // Whatever the TLS setting says.
    for (const char* tls : {"", "try", "off"}) {
        SCOPED_TRACE(tls);
        TempDir dir;
        // Each round needs a new listener, as one serves a single connection.
        SmtpListener smtp(true);  // offers AUTH but no STARTTLS
        printqt::PdfMachinePrinter pdf(
            Settings(dir, {{"VIDI_SMTP_URL", "smtp://127.0.0.1:" + std::to_string(smtp.port())},
                           {"VIDI_SMTP_USER", "office"},
                           {"VIDI_SMTP_PASSWORD", "s3cret-pw"},
                           {"VIDI_SMTP_TLS", tls},
                           {"VIDI_SMTP_TIMEOUT", "10"}}));
        PrintStatement(pdf, "accounts@customer.example");
        EXPECT_FALSE(pdf.EndDoc());
        const auto errors = pdf.TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].find("s3cret-pw"), std::string::npos);
        EXPECT_NE(errors[0].find("TLS"), std::string::npos) << errors[0];
        const std::string transcript = smtp.Transcript();
        // The transcript holds only what the client sent, so the server's own offer of AUTH does
        // not count. This check also covers a login sent in base64, which a search for the plain
        // password would miss.
        EXPECT_EQ(transcript.find("AUTH"), std::string::npos) << transcript;
        EXPECT_EQ(transcript.find("s3cret-pw"), std::string::npos) << transcript;
        EXPECT_EQ(testutil::Files(dir / "outbox"), std::vector<std::string>{"Statement 1042.pdf"});
    }
}

TEST(PdfMachine, UnreachableServerKeepsThePdf) {
    TempDir dir;
    int port;
    {
        // A port that was just free: nothing listens on it.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        // The port is kept in host order for the URL. The socket was bound but never set to
        // listen, and is closed before the printer connects.
        port = ntohs(a.sin_port);
        ::close(fd);
    }
    printqt::PdfMachinePrinter pdf(
        Settings(dir, {{"VIDI_SMTP_URL", "smtp://127.0.0.1:" + std::to_string(port)},
                       {"VIDI_SMTP_TIMEOUT", "5"}}));
    PrintStatement(pdf, "accounts@customer.example");
    EXPECT_FALSE(pdf.EndDoc());
    const auto errors = pdf.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be sent"), std::string::npos);
    EXPECT_NE(errors[0].find("The PDF is kept"), std::string::npos);
    EXPECT_EQ(testutil::Files(dir / "outbox"), std::vector<std::string>{"Statement 1042.pdf"});
}

TEST(PrintSettings, NamesFileAndEnvironment) {
    EXPECT_EQ(printqt::PrintSettingsFrom({}).pdfMachineName, "PDFMACHINE");
    // A name without the word "pdfMachine" gets "PDFMACHINE" added; one that has it, in whatever
    // case, stays as it is, as the next check shows.
    EXPECT_EQ(printqt::PrintSettingsFrom({{"VIDI_PDFMACHINE_NAME", "Office PDF"}}).pdfMachineName,
              "Office PDF PDFMACHINE");
    EXPECT_EQ(printqt::PrintSettingsFrom({{"VIDI_PDFMACHINE_NAME", "pdfMachine"}}).pdfMachineName,
              "pdfMachine");

    TempDir dir;
    QFile f(QString::fromStdString(dir / "print.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Covers a comment line, blanks around the equals sign, and an entry without blanks.
    f.write("# printers\nVIDI_PDF_OUTBOX = /srv/outbox\nVIDI_SMTP_URL=smtp://mail:587\n");
    f.close();
    qputenv("VIDI_PRINT_SETTINGS", QByteArray::fromStdString(dir / "print.cfg"));
    qputenv("VIDI_SMTP_URL", "smtp://other:25");
    const auto s = printqt::LoadPrintSettings();
    EXPECT_EQ(s.outbox, "/srv/outbox");
    EXPECT_EQ(s.smtpUrl, "smtp://other:25");  // the environment wins
    // The environment belongs to the whole test process, so later tests would see these values.
    // The checks above are EXPECTs, which do not leave the test before this point.
    qunsetenv("VIDI_SMTP_URL");
    qunsetenv("VIDI_PRINT_SETTINGS");
}

TEST(InstalledPrinters, PdfPrintersAlwaysInTheList) {
    TempDir dir;
    auto list = printqt::InstalledPrinters(Settings(dir));
    // The machine may have printers of its own, so the two PDF printers are looked up from the
    // end. The ASSERT stops the test before At could throw for a negative position.
    ASSERT_GE(list.Count(), 2);
    EXPECT_EQ(list.At(list.Count() - 1).DeviceName(), "PDFMACHINE");
    EXPECT_EQ(list.At(list.Count() - 2).DeviceName(), "PDF file");
    EXPECT_GE(list.CurrentIndex(), 0);
}
