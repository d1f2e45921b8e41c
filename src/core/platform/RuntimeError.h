#pragma once

#include <QString>
#include <exception>

namespace platform {

// A runtime error as the Windows model raises it: a number and its Japanese description.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, QString description);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return utf8_.constData(); }

    // The standard description for an error number ("アプリケーション定義..." when unknown).
    static QString DescriptionOf(int number);

    static constexpr int OutOfMemory = 7;
    static constexpr int Overflow = 6;
    static constexpr int SubscriptOutOfRange = 9;
    static constexpr int OutOfStack = 28;
    static constexpr int InternalError = 51;
    static constexpr int BadFileNameOrNumber = 52;
    static constexpr int FileNotFound = 53;
    static constexpr int DeviceIoError = 57;
    static constexpr int DiskFull = 61;
    static constexpr int InputPastEndOfFile = 62;
    static constexpr int DeviceUnavailable = 68;
    static constexpr int PathFileAccessError = 75;
    static constexpr int PathNotFound = 76;
    static constexpr int InvalidPicture = 481;

private:
    int number_;
    QString description_;
    QByteArray utf8_;
};

} // namespace platform
