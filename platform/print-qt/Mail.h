// The mail step of the PDF printer: one e-mail with the job's PDF attached, written as a
// standard message file (RFC 5322, MIME multipart with a base64 attachment) or sent to an SMTP
// server through libcurl. Nothing here logs; credentials go only to libcurl.
#pragma once

#include <string>

#include "platform/print-qt/Settings.h"

namespace printqt {

struct MailJob {
    std::string to;              // one address
    std::string subject;         // UTF-8
    std::string body;            // UTF-8, lines ended by CR LF or LF
    std::string attachmentName;  // file name of the attachment, "name.pdf"
    std::string attachment;      // the PDF's bytes
};

// A single plain address: local part "@" domain, no blanks, commas, semicolons, angle brackets,
// quotes or control characters, a domain of letters, digits, "-" and ".".
bool ValidAddress(const std::string& address);

// A header value made safe: CR and LF (and other control characters) become blanks, trimmed.
std::string HeaderValue(const std::string& value);

// A file name for the attachment: the last path part, characters that are not letters, digits,
// blank, ".", "-" or "_" replaced by "_", ".pdf" added when it does not end so; "document.pdf"
// when nothing is left.
std::string SafeAttachmentName(const std::string& name);

// The whole message, CR LF line ends. from and to must be valid addresses.
std::string BuildMessage(const std::string& from, const MailJob& job);

// Delivers by the settings: an SMTP server when smtpUrl is set, else a message file written
// into the outbox folder as messageFile. Returns an empty string when done, else the failure
// for the user (no credentials in it).
std::string Deliver(const PrintSettings& settings, const MailJob& job,
                    const std::string& messageFile);

}  // namespace printqt
