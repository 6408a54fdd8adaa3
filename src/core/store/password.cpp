#include "core/store/password.h"

#include <QMessageAuthenticationCode>
#include <QSettings>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace qelvora {

QString DefaultDatabasePassword()
{
    return u"vafrel"_s;
}

QString DatabasePassword()
{
    const QByteArray env = qgetenv("QELVORA_DB_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    const QSettings settings(u"Qelvora"_s, u"Qelvora"_s);
    return settings.value(u"database/password"_s, DefaultDatabasePassword()).toString();
}

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength)
{
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    for (quint32 block = 1; out.size() < keyLength; ++block) {
        char be[4];
        qToBigEndian(block, be);
        mac.reset();
        mac.addData(salt);
        mac.addData(be, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = static_cast<char>(t[j] ^ u[j]);
        }
        out += t;
    }
    out.truncate(keyLength);
    return out;
}

bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace qelvora
