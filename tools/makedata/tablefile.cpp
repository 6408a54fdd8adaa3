#include "tablefile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

QStringList storedColumns(const TableSpec &spec)
{
    QStringList cols = spec.columns;
    if (spec.name == u"自选列表")
        cols.removeFirst(); // ID is assigned by the store
    return cols;
}

} // namespace

QString EscapeField(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (QChar c : field) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString UnescapeField(const QString &field, const QString &where)
{
    if (!field.contains(u'\\'))
        return field;
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\') {
            out += field[i];
            continue;
        }
        if (++i >= field.size())
            throw InputError(u"%1: 字段以单独的反斜杠结尾"_s.arg(where));
        switch (field[i].unicode()) {
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            throw InputError(u"%1: 未知的转义 \\%2"_s.arg(where, field[i]));
        }
    }
    return out;
}

void CheckUniqueKeys(const TableSpec &spec, const QList<QStringList> &rows, const QStringList &places)
{
    if (spec.keyColumns.isEmpty())
        return;
    const QStringList cols = storedColumns(spec);
    QList<int> keyIdx;
    for (const QString &k : spec.keyColumns) {
        const int i = static_cast<int>(cols.indexOf(k));
        if (i < 0)
            return; // a key the store assigns itself
        keyIdx << i;
    }
    QHash<QString, int> seen;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList parts;
        for (int i : keyIdx)
            parts << rows[r].value(i);
        const QString key = parts.join(u'\t');
        const auto it = seen.constFind(key);
        if (it != seen.cend())
            throw InputError(u"%1: 表 %2 的键 “%3” 重复（已见于 %4）"_s.arg(places.value(r), spec.name,
                                                                            parts.join(u" / "_s), places.value(*it)));
        seen.insert(key, r);
    }
}

LoadedTable ParseTableText(const QString &text, const QString &fileName, const TableSpec &spec)
{
    LoadedTable t;
    t.spec = &spec;
    t.file = fileName;
    const QStringList wanted = storedColumns(spec);
    QList<int> order; // header position -> schema position
    bool haveHeader = false;
    QStringList places;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = u"%1:%2"_s.arg(fileName).arg(n + 1);
        const QStringList fields = line.split(u'\t');
        if (!haveHeader) {
            for (const QString &f : fields) {
                const int i = static_cast<int>(wanted.indexOf(f));
                if (i < 0)
                    throw InputError(u"%1: 表 %2 没有字段 “%3”"_s.arg(where, spec.name, f));
                if (order.contains(i))
                    throw InputError(u"%1: 字段 “%2” 出现了两次"_s.arg(where, f));
                order << i;
            }
            if (order.size() != wanted.size()) {
                QStringList missing;
                for (int i = 0; i < wanted.size(); ++i)
                    if (!order.contains(i))
                        missing << wanted[i];
                throw InputError(u"%1: 缺少字段 %2"_s.arg(where, missing.join(u", "_s)));
            }
            haveHeader = true;
            continue;
        }
        if (fields.size() != order.size())
            throw InputError(u"%1: 这一行有 %2 个字段，应为 %3 个"_s.arg(where).arg(fields.size()).arg(order.size()));
        QStringList row(wanted.size());
        for (int i = 0; i < fields.size(); ++i)
            row[order[i]] = UnescapeField(fields[i], where);
        t.rows << row;
        t.lines << n + 1;
        places << where;
    }
    if (!haveHeader)
        throw InputError(u"%1: 没有字段行"_s.arg(fileName));
    CheckUniqueKeys(spec, t.rows, places);
    return t;
}

LoadedTable LoadTableFile(const QString &path, const TableSpec &spec)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(u"%1: 无法读取：%2"_s.arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        throw InputError(u"%1: 不是有效的 UTF-8 文本"_s.arg(path));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseTableText(text, path, spec);
}

int HanCount(const QString &html)
{
    static const QRegularExpression head(u"<head>.*</head>"_s, QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression markup(u"<[^>]*>"_s);
    QString text = html;
    text.remove(head).remove(markup);
    int n = 0;
    for (const char32_t c : text.toUcs4())
        n += QChar::script(c) == QChar::Script_Han ? 1 : 0;
    return n;
}

int ReadContentVersion(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(u"%1: 无法读取（%2）"_s.arg(path, f.errorString()));
    int version = 0;
    int lineNo = 0;
    for (const QString &raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        bool ok = false;
        const int v = line.toInt(&ok);
        if (version != 0)
            throw InputError(u"%1:%2: 只能有一个版本号"_s.arg(path).arg(lineNo));
        if (!ok || v < 1)
            throw InputError(u"%1:%2: 版本号必须是正整数，而不是 “%3”"_s.arg(path).arg(lineNo).arg(line));
        version = v;
    }
    if (version == 0)
        throw InputError(u"%1: 缺少版本号"_s.arg(path));
    return version;
}

} // namespace qelvora::makedata
