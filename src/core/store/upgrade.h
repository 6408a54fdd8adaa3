#pragma once

#include <QString>

#include <optional>

namespace qelvora {

// The content stamp of a data file: SQLite's user_version (header bytes
// 60..63, big-endian), which makedata sets from data/content-version. The
// disguise leaves these bytes alone, so the stamp is read straight from the
// file in either form without changing it. 0: a file made before there were
// stamps, the oldest of all. nullopt: unreadable or not a data file of this
// program.
std::optional<int> DataFileStamp(const QString &path);

struct DataUpgrade {
    enum class Outcome { NotNeeded, Upgraded, Failed };
    Outcome outcome = Outcome::NotNeeded;
    // When Failed: one sentence for the user saying what failed and that the
    // old data is kept. The driver's or system's words go to the log only.
    QString message;
};

// Brings the user's data file up to the installed pristine file when the
// pristine file's stamp is newer than the user's. The user's 初始信息 and
// 自选列表 rows are carried into a copy of the pristine file written beside the
// user's file (data.dll.upgrading), which is synced and renamed over it; the
// old file is first kept as data.dll.bak (itself written beside and renamed),
// and the folder is synced last. A kill at any moment leaves either the whole
// old file or the whole new one at the user's path; leftovers of a killed
// upgrade are removed by the next one, which starts over.
//
// The user's file is locked as the store locks it, for the whole upgrade; a
// file that another running copy holds, or that is not a data file at all, is
// left alone for the store to report. On failure the user's file is as it was
// and every temporary is gone.
//
// A file that is not a data file of this program (a foreign header, or an
// SQLite file without the program's password table) is left as found.
DataUpgrade UpgradeDataFile(const QString &userFile, const QString &pristine);

// Makes `to` a copy of `from` that is owner-only (0600) from its first byte:
// written beside it as `to`.part, synced and renamed into place, so that a cut
// leaves either no file or the whole copy, and never a readable one. Returns
// what failed, for the log; empty on success.
QString CopyDataFilePrivately(const QString &from, const QString &to);

// Takes the group's and others' permissions from a file, keeping the owner's.
// Nothing to do for a missing file. Returns what failed, for the log.
QString MakeOwnerOnly(const QString &path);

} // namespace qelvora
