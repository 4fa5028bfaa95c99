#pragma once
// The program's failures: every one carries the message the user will read in the
// central error report (app/Aplikacja), so handlers just throw and stop.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A text that is not an integer ("'%s' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A refused write to the settings file ("Unable to write to %s").
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};
