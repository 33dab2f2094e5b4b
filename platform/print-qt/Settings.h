// Settings of the printers of this machine: the PDF printer's device name and outbox, the PDF
// file printer, and the mail step. Each is read from the environment variable of its name, or
// else from the settings file named by VIDI_PRINT_SETTINGS (lines KEY=VALUE, "#" starts a
// comment line), or else takes its default:
//   VIDI_PDFMACHINE_NAME   device name of the PDF printer ("PDFMACHINE"); " PDFMACHINE" is
//                          added when the name does not hold it, so the print dialog finds it
//   VIDI_PDF_OUTBOX        the PDF printer's outbox folder ($XDG_DATA_HOME/vidi/outbox,
//                          $XDG_DATA_HOME defaulting to ~/.local/share)
//   VIDI_PDF_FILE_PRINTER  device name of the PDF file printer ("PDF file")
//   VIDI_PDF_FOLDER        where the PDF file printer writes ($XDG_DATA_HOME/vidi/pdf)
//   VIDI_MAIL_FROM         sender address of the e-mails ("vidi@localhost")
//   VIDI_SMTP_URL          empty: e-mails are written as message files (.eml) to the outbox;
//                          else the SMTP server, "smtp://host:587" (STARTTLS when offered) or
//                          "smtps://host:465"
//   VIDI_SMTP_USER, VIDI_SMTP_PASSWORD  credentials for the server (never logged); with them
//                          TLS is always required, whatever VIDI_SMTP_TLS says
//   VIDI_SMTP_TLS          without credentials: "try" (the default), "required" or "off"
//   VIDI_SMTP_TIMEOUT      seconds before a delivery is given up (60)
#pragma once

#include <map>
#include <string>

namespace printqt {

struct PrintSettings {
    std::string pdfMachineName = "PDFMACHINE";
    std::string outbox;
    std::string pdfFilePrinterName = "PDF file";
    std::string pdfFolder;
    std::string mailFrom = "vidi@localhost";
    std::string smtpUrl;
    std::string smtpUser;
    std::string smtpPassword;
    std::string smtpTls;  // "try", "required", "off"; empty: "try"; "required" with credentials
    long smtpTimeoutSeconds = 60;
};

// Reads the settings as described above.
PrintSettings LoadPrintSettings();

// The same from given values (tests): keys as above, missing keys take their defaults.
PrintSettings PrintSettingsFrom(const std::map<std::string, std::string>& values);

}  // namespace printqt
