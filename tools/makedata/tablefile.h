#pragma once

#include "core/store/schema.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace qelvora::makedata {

// An error in the input: the message names the file and line.
class InputError : public std::runtime_error {
public:
    explicit InputError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

struct LoadedTable {
    const TableSpec *spec = nullptr;
    QList<QStringList> rows; // columns in schema order (自选列表 without ID)
    QList<int> lines;        // the source line of each row
    QString file;
};

// Reads one table file: UTF-8 text, '#' starts a comment line, blank lines are
// skipped, the first other line names the columns (tab-separated, any order,
// every column of the table exactly once), each further line is one row with
// as many tab-separated fields. Within a field \n, \r, \t and \\ stand for a
// line feed, carriage return, tab and backslash. Throws InputError naming the
// file and line of an unknown column, a missing column, a row of the wrong
// width or a duplicate key.
LoadedTable LoadTableFile(const QString &path, const TableSpec &spec);

// The same rules over text already read (for generated or in-memory input).
LoadedTable ParseTableText(const QString &text, const QString &fileName, const TableSpec &spec);

// Escapes a field for writing a table file.
QString EscapeField(const QString &field);
QString UnescapeField(const QString &field, const QString &where);

// The Chinese characters of a text or an HTML page, without markup and
// without the page's <head>: what the length checks of the content count.
int HanCount(const QString &html);

// The content stamp of the data file, from data/content-version: comment lines
// ('#') and blank lines, then one positive whole number. Throws InputError
// naming the file for anything else.
int ReadContentVersion(const QString &path);

// Fails on a second row with the same key (key columns of the table).
void CheckUniqueKeys(const TableSpec &spec, const QList<QStringList> &rows, const QStringList &places);

} // namespace qelvora::makedata
