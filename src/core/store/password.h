#pragma once

#include <QByteArray>
#include <QString>

namespace qelvora {

// The database password setting: QELVORA_DB_PASSWORD in the environment, else
// the value "database/password" of the settings of organisation and program
// "Qelvora", else the built-in default. Never shown or logged.
QString DatabasePassword();
QString DefaultDatabasePassword();

// Which code hashes: the processor's SHA instructions where it has them, or
// the portable code everywhere (the tests compare both).
enum class Sha256Code { Fastest, Portable };

// PBKDF2 with HMAC-SHA-256 (RFC 8018).
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength,
                        Sha256Code code = Sha256Code::Fastest);

// Iterations that makedata uses for the real data file.
constexpr int kPasswordIterations = 60000;

// Compares two byte strings in time independent of where they differ.
bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace qelvora
