#pragma once

#include <QString>

#include <stdexcept>

namespace natalis {

// An error that ends the operation in progress, with a message fit to show the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The collection database could not be read.
class DatabaseError : public Error {
public:
    using Error::Error;
};

// A file could not be read or written.
class FileError : public Error {
public:
    using Error::Error;
};

} // namespace natalis
