#include "store/datafile.h"

#include "store/dataerror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool readExact(int fd, char *buf, size_t n, off_t offset)
{
    return ::pread(fd, buf, n, offset) == static_cast<ssize_t>(n);
}

bool writeExact(int fd, const char *buf, size_t n, off_t offset)
{
    return ::pwrite(fd, buf, n, offset) == static_cast<ssize_t>(n);
}

HeaderState stateOf(int fd)
{
    char head[16];
    char b67 = 0;
    char b68 = 0;
    if (!readExact(fd, head, 16, 0) || !readExact(fd, &b67, 1, 67) || !readExact(fd, &b68, 1, 68))
        return HeaderState::Unreadable;
    const auto matches = [&](const HeaderBytes &h) {
        return std::memcmp(head, h.first16.constData(), 16) == 0 && b67 == h.at67 && b68 == h.at68;
    };
    if (matches(WorkingHeader()))
        return HeaderState::Working;
    if (matches(DisguiseHeader()))
        return HeaderState::Disguised;
    return HeaderState::Foreign;
}

} // namespace

const HeaderBytes &WorkingHeader()
{
    static const HeaderBytes h{QByteArray("SQLite format 3\0", 16), 0x00,
                               static_cast<char>((kDataFileApplicationId >> 24) & 0xFF)};
    return h;
}

const HeaderBytes &DisguiseHeader()
{
    // The opening of a DOS executable header, as a file named .dll would have.
    static const HeaderBytes h{QByteArray("MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xFF\xFF\x00\x00", 16),
                               static_cast<char>(0xB8), 0x0E};
    return h;
}

HeaderState ReadHeaderState(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return HeaderState::Unreadable;
    const HeaderState s = stateOf(fd);
    ::close(fd);
    return s;
}

void WriteHeader(int fd, const HeaderBytes &h)
{
    if (!writeExact(fd, h.first16.constData(), 16, 0) || !writeExact(fd, &h.at67, 1, 67)
        || !writeExact(fd, &h.at68, 1, 68))
        throw DataError(u"无法写入数据文件头：%1"_s.arg(systemError()));
}

DataFileLock::~DataFileLock()
{
    release();
}

void DataFileLock::acquire(const QString &path)
{
    release();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw DataError(u"无法打开数据文件 %1：%2"_s.arg(path, systemError()));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const QString why = errno == EWOULDBLOCK ? u"数据文件正被另一个正在运行的程序使用"_s : systemError();
        ::close(fd);
        throw DataError(u"无法锁定数据文件 %1：%2"_s.arg(path, why));
    }
    m_fd = fd;
}

void DataFileLock::RestoreDataFileHeader()
{
    if (m_fd < 0)
        throw DataError(u"数据文件未打开"_s);
    switch (stateOf(m_fd)) {
    case HeaderState::Working:
        return; // left so by a copy that did not close normally; nothing to write
    case HeaderState::Disguised:
        WriteHeader(m_fd, WorkingHeader());
        return;
    case HeaderState::Foreign:
        throw DataError(u"数据文件的格式不正确"_s);
    case HeaderState::Unreadable:
        throw DataError(u"数据文件太短或无法读取"_s);
    }
}

void DataFileLock::DisguiseDataFileHeader()
{
    if (m_fd < 0)
        return;
    if (stateOf(m_fd) == HeaderState::Working)
        WriteHeader(m_fd, DisguiseHeader());
}

void DataFileLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace qelvora
