// Test helpers for PDF output: the text of a PDF file as pdftotext -layout reads it, and the PDF
// attached to a message file of the mailing PDF printer. Header only; tests link Qt already.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <string>

namespace printqt::testing {

inline bool HavePdfToText() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// pdftotext -layout of a PDF file, pages parted by form feeds; empty when it could not run.
inline std::string PdfText(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
}

// Writes the message's base64 application/pdf part to path; false when there is none or the
// file cannot be written.
inline bool SaveAttachedPdf(const std::string& message, const std::string& path) {
    const auto part = message.find("application/pdf");
    if (part == std::string::npos) return false;
    const auto start = message.find("\r\n\r\n", part);
    if (start == std::string::npos) return false;
    const auto end = message.find("--", start);
    const QByteArray bytes = QByteArray::fromBase64(
        QByteArray::fromStdString(message.substr(start + 4, end - start - 4)));
    QFile out(QString::fromStdString(path));
    if (!out.open(QIODevice::WriteOnly)) return false;
    return out.write(bytes) == bytes.size();
}

}  // namespace printqt::testing
