// A temporary folder per test process, running pdftotext, and reading a file whole.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <string>

namespace testutil {

class TempDir {
  public:
    // Makes an empty folder named after the process and the running test, so tests running side by
    // side do not meet. A second TempDir in the same test gets the same path and wipes the first
    // one's files.
    TempDir() {
        // This is null when no test is running, and "x" then takes the place of the test's name.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = QDir::tempPath().toStdString() + "/printqt-" + std::to_string(::getpid()) + "-" +
                (info ? std::string(info->test_suite_name()) + "." + info->name() : "x");
        // Clears what an earlier process with the same number may have left behind.
        QDir(QString::fromStdString(path_)).removeRecursively();
        QDir().mkpath(QString::fromStdString(path_));
    }
    ~TempDir() { QDir(QString::fromStdString(path_)).removeRecursively(); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// An unreadable file and an empty one both give an empty string.
inline std::string ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

inline bool HavePdfToText() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// pdftotext output of a PDF file (extra arguments first, e.g. "-layout" or "-bbox").
inline std::string PdfToText(const std::string& pdf, const QString& mode) {
    QProcess p;
    p.start("pdftotext", {mode, QString::fromStdString(pdf), "-"});
    // False if the program could not start or took over 30 seconds. Its exit code is not looked
    // at, so a PDF it rejects also shows up as missing text.
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
}

inline std::vector<std::string> Files(const std::string& dir) {
    std::vector<std::string> r;
    // Gives bare names sorted by name, without subfolders, so tests can compare the list directly.
    for (const auto& f : QDir(QString::fromStdString(dir)).entryList(QDir::Files, QDir::Name))
        r.push_back(f.toStdString());
    return r;
}

}  // namespace testutil
