#pragma once

#include <QString>

#include <stdexcept>

namespace qelvora {

// A data operation that failed: a query the driver refused, a store that is not
// connected, a value that is not a number. The message is shown to the user by
// the general error display.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace qelvora
