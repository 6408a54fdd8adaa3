#include "gui/app/startuptrace.h"

#include <QFile>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// How long this process has run, from its start time in /proc (clock ticks
// since boot) and the boot-time clock; -1 when either is not there.
qint64 processAgeNs()
{
    QFile f(u"/proc/self/stat"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The command name in parentheses may hold spaces: count from its end.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Field 22 of the whole line (starttime) is the 20th after the name.
    if (fields.size() < 20)
        return -1;
    bool ok = false;
    const qint64 ticks = fields[19].toLongLong(&ok);
    const long hz = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const qint64 startNs = ticks * (1'000'000'000LL / hz);
    return qint64(now.tv_sec) * 1'000'000'000LL + now.tv_nsec - startNs;
}

QString millis(qint64 ns)
{
    return QString::number(double(ns) / 1e6, 'f', 1);
}

} // namespace

StartupTrace::StartupTrace(bool on) : m_on(on)
{
    if (!m_on)
        return;
    m_beforeMain = processAgeNs();
    m_clock.start();
}

bool StartupTrace::Requested()
{
    return qEnvironmentVariable("QELVORA_TRACE_STARTUP") == u"1";
}

void StartupTrace::mark(const QString &phase)
{
    if (!m_on)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    m_phases.append({phase, now - m_last});
    m_last = now;
}

QString StartupTrace::table() const
{
    QString out = u"start-up phase                       ms\n"_s;
    const auto line = [&out](const QString &name, const QString &ms) {
        out += name.leftJustified(34) + ms.rightJustified(7) + u'\n';
    };
    line(u"before main (~10 ms steps)"_s, m_beforeMain < 0 ? u"?"_s : millis(m_beforeMain));
    for (const auto &[name, ns] : m_phases)
        line(name, millis(ns));
    line(u"total from process start"_s, millis(m_last + std::max<qint64>(m_beforeMain, 0)));
    return out;
}

void StartupTrace::print() const
{
    if (!m_on)
        return;
    std::fputs(table().toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace qelvora
