#pragma once

#include <QByteArray>
#include <QString>

namespace qelvora {

// The database password setting: QELVORA_DB_PASSWORD in the environment, else
// the value "database/password" of the settings of organisation and program
// "Qelvora", else the built-in default. Never shown or logged.
QString DatabasePassword();
QString DefaultDatabasePassword();

// PBKDF2 with HMAC-SHA-256 (RFC 8018).
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength);

// Iterations that makedata uses for the real data file.
constexpr int kPasswordIterations = 60000;

// Compares two byte strings in time independent of where they differ.
bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace qelvora
