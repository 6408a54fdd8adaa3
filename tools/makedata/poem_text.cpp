/*
 * Turns JSON poem files into rows of simplified Chinese text and prepares such text for quotation.
 * ParsePoemFile hands the parsed document to Walk, which searches nested arrays and objects for
 * poems and takes each through name cleaning, text checks and conversion. A poem that fails a step
 * is dropped without an error, while bad JSON throws. The text checks run before conversion, so
 * the converter's output is tested again for characters beyond the BMP. PoemSentences and
 * PoemQuotesSection work on finished text and do not depend on the parsing.
 */
#include "poem_text.h"

#include "tablefile.h"

#include "core/generation/poolrun.h"

#include <Exception.hpp>
#include <SimpleConverter.hpp>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

// What ends a line of the character table (LayoutPoem).
const QString kLineEnds = u"，。、！？"_s;
// Punctuation a shown poem may keep besides the line ends.
const QString kMarks = u"；：“”‘’《》·…—"_s;
// Marks of the package's editors for lost, doubtful or corrected characters.
const QString kDamage = u"□■○●[]{}〖〗〈〉<>|/=_-*#@\uFFFD"_s;

// 〇 (U+3007) lies outside the three ideograph ranges and is named separately. Characters beyond
// the BMP arrive as surrogates, which fail this test.
bool isHan(char16_t u)
{
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3007;
}

bool beyondBmp(const QString &s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSurrogate(); });
}

// In poem text this must come before the tests against kLineEnds and kMarks, which hold the
// Chinese forms: an ASCII comma would otherwise reject the whole poem.
QChar normalized(QChar c)
{
    switch (c.unicode()) {
    case u'「':
        return u'“';
    case u'」':
        return u'”';
    case u'『':
        return u'‘';
    case u'』':
        return u'’';
    case u',':
        return u'，';
    case u'.':
        return u'。';
    case u'!':
        return u'！';
    case u'?':
        return u'？';
    case u';':
        return u'；';
    case u':':
        return u'：';
    case u'・':
    case u'•':
        return u'·';
    default:
        return c;
    }
}

// Drops "(…)" and "（…）" with their content, the package's notes on variant
// readings; an unbalanced bracket makes the text unusable (null result).
QString withoutNotes(const QString &text)
{
    QString out;
    int depth = 0;
    for (QChar c : text) {
        if (c == u'(' || c == u'（') {
            ++depth;
        } else if (c == u')' || c == u'）') {
            if (--depth < 0)
                return {};
        } else if (depth == 0) {
            out += c;
        }
    }
    // Null stands for unbalanced brackets and empty for a text of nothing but notes, so an
    // untouched out is made non-null: “（缺）” gives an empty string, “缺）” gives null.
    return depth == 0 ? (out.isNull() ? u""_s : out) : QString();
}

bool fitsPoemTable(const QString &text)
{
    // Counts the characters that need a cell of their own, leaving out line ends and line breaks.
    // A layout of another size means the text did not fit the table.
    qsizetype shown = 0;
    for (QChar c : text)
        shown += !(kLineEnds.contains(c) || c == u'\n' || c == u'\r');
    return static_cast<qsizetype>(LayoutPoem(text).size()) == shown;
}

QString stringOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? v.toString().trimmed() : QString();
}

// The lines of a poem object, or nothing when o is no poem.
bool linesOf(const QJsonObject &o, QStringList &lines)
{
    for (const QString &key : {u"paragraphs"_s, u"para"_s, u"content"_s}) {
        const QJsonValue v = o.value(key);
        if (!v.isArray())
            continue;
        const QJsonArray a = v.toArray();
        // An array of objects is a container rather than a list of lines; passing over it lets
        // Walk::value descend into it. An empty array counts as a poem without text, which poem()
        // then drops.
        if (!a.isEmpty() && !a.first().isString())
            continue;
        lines.clear();
        for (const QJsonValue &line : a)
            lines << line.toString();
        return true;
    }
    return false;
}

QString firstPhrase(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && !kLineEnds.contains(text[end]) && text[end] != u'\n' && text[end] != u'；' &&
           text[end] != u'：')
        ++end;
    return text.left(end);
}

// Holds references to the arguments of ParsePoemFile, so it must not outlive that call. A null
// poets admits every poet.
struct Walk {
    const QString &dynasty;
    const QString &defaultPoet;
    const ToSimplified &toSimplified;
    const QSet<QString> *poets;
    QList<PoemRow> out;

    void poem(const QJsonObject &o, const QStringList &lines)
    {
        QString poet = stringOf(o, u"author"_s);
        // Keeps what precedes the first space of the cleaned name. A damaged name comes back empty
        // and falls to defaultPoet, just like a missing one.
        if (!poet.isEmpty())
            poet = toSimplified(CleanPoemName(poet).section(u' ', 0, 0));
        if (poet.isEmpty())
            poet = defaultPoet;
        if (poet == u"无名氏"_s || poet == u"不详"_s)
            poet = u"佚名"_s;
        // The filter follows conversion and the merging of names for unknown poets, so the set has
        // to hold simplified names, with 佚名 for the unknown.
        if (poets && !poets->contains(poet))
            return;
        const QString raw = PoemTextFromLines(lines);
        if (raw.isEmpty())
            return;
        // fame keeps its default of 0 here; nothing in the parsed file sets it.
        PoemRow row;
        row.dynasty = dynasty;
        row.text = toSimplified(raw);
        // OpenCC maps a few BMP characters to forms beyond it, which the
        // character table cannot hold.
        if (beyondBmp(row.text))
            return;
        row.poet = poet;
        QString title;
        for (const QString &key : {u"subchapter"_s, u"title"_s, u"chapter"_s}) {
            title = stringOf(o, key);
            if (!title.isEmpty())
                break;
        }
        if (title.isEmpty()) {
            // A text beginning “明月几时有，” under the tune 水调歌头 is titled 水调歌头·明月几时有. Without a tune
            // the title stays empty and the poem is dropped below.
            const QString tune = stringOf(o, u"rhythmic"_s);
            const QString phrase = firstPhrase(row.text);
            title = tune.isEmpty() || phrase.isEmpty() ? tune : tune + u'·' + phrase;
        }
        row.title = toSimplified(CleanPoemName(title));
        if (beyondBmp(row.title))
            return;
        if (row.title.isEmpty() || row.poet.isEmpty() || row.text.isEmpty())
            return;
        out << row;
    }

    void value(const QJsonValue &v)
    {
        if (v.isArray()) {
            for (const QJsonValue &item : v.toArray())
                value(item);
        } else if (v.isObject()) {
            const QJsonObject o = v.toObject();
            QStringList lines;
            // An object taken as a poem is not searched further, so lists nested in it give no
            // second row.
            if (linesOf(o, lines)) {
                poem(o, lines);
                return;
            }
            for (const QJsonValue &item : o)
                value(item);
        }
    }
};

} // namespace

ToSimplified::ToSimplified(const QString &configPath)
{
    try {
        m_converter = std::make_unique<opencc::SimpleConverter>(QFile::encodeName(configPath).toStdString());
    } catch (const std::exception &e) {
        throw InputError(u"%1: OpenCC 无法加载繁简转换：%2"_s.arg(configPath, QString::fromLocal8Bit(e.what())));
    }
}

// Defined here because the header merely forward-declares SimpleConverter, and unique_ptr needs
// the complete type to delete it.
ToSimplified::~ToSimplified() = default;

QString ToSimplified::convert(const QString &text) const
{
    const QString out = QString::fromStdString(m_converter->Convert(text.toStdString()));
    if (!beyondBmp(out) || beyondBmp(text))
        return out;
    // OpenCC simplifies a few rare characters (隤, 豵) to forms beyond the
    // BMP, which neither the character table nor most fonts hold: those keep
    // their traditional form, the text around them is converted as usual.
    QString kept;
    QString run;
    // Each character is converted alone to find those that leave the BMP. The runs between them
    // are converted as a whole, so that phrase rules still see neighbouring characters.
    for (QChar c : text) {
        if (beyondBmp(QString::fromStdString(m_converter->Convert(QString(c).toStdString())))) {
            kept += convert(run) + c;
            run.clear();
        } else {
            run += c;
        }
    }
    return kept + convert(run);
}

QString ToSimplified::operator()(const QString &text) const
{
    // Strings of more than 8 UTF-16 units bypass the cache, which keeps whole poems out of it. The
    // cache is written in a const method without a lock, so threads must not share one object
    // unguarded.
    if (text.size() > 8)
        return convert(text);
    auto it = m_names.constFind(text);
    if (it == m_names.cend())
        it = m_names.insert(text, convert(text));
    return *it;
}

QString ToSimplified::DefaultConfig()
{
    // The macro must expand to a string literal, since it is joined to the file name by literal
    // concatenation.
    return QStringLiteral(QELVORA_OPENCC_DIR "/t2s.json");
}

QString PoemTextFromLines(const QStringList &lines)
{
    QString text;
    for (const QString &raw : lines) {
        const QString noted = withoutNotes(raw);
        if (noted.isNull())
            return {};
        QString line;
        for (QChar c : noted) {
            c = normalized(c);
            const char16_t u = c.unicode();
            // Full-width spaces and line breaks inside a line go too, so a line feed in the result
            // comes from the joining below.
            if (c.isSpace())
                continue;
            if (isHan(u) || kLineEnds.contains(c) || kMarks.contains(c))
                line += c;
            else
                return {}; // damage marks, Latin, digits, surrogates, private use
        }
        if (line.isEmpty())
            continue;
        // A line ending in ， is followed directly by the next one, while a line ending in ； or 》
        // gets a line feed, because kLineEnds alone decides.
        if (!text.isEmpty() && !kLineEnds.contains(text.back()))
            text += u'\n';
        text += line;
    }
    bool anyHan = false;
    for (QChar c : text)
        anyHan = anyHan || isHan(c.unicode());
    // The package marks poems whose text is lost with a text of its own.
    if (!anyHan || text.startsWith(u"無正文"_s) || text.startsWith(u"无正文"_s) || !fitsPoemTable(text))
        return {};
    return text;
}

QString CleanPoemName(const QString &name)
{
    const QString noted = withoutNotes(name);
    if (noted.isNull())
        return {};
    QString out;
    for (QChar c : noted) {
        c = normalized(c);
        // The slash and the hyphen are in kDamage but allowed in names. Latin letters and digits
        // pass as well, unlike in poem text.
        if (c.isSurrogate() || (kDamage.contains(c) && c != u'/' && c != u'-'))
            return {};
        // Runs of spaces shrink to one instead of vanishing; poem() relies on that space to split
        // off the poet's name.
        if (c.isSpace()) {
            if (!out.isEmpty() && !out.back().isSpace())
                out += u' ';
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QList<PoemRow> ParsePoemFile(const QByteArray &json, const QString &fileName, const QString &dynasty,
                             const QString &defaultPoet, const ToSimplified &toSimplified, const QSet<QString> *poets)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw InputError(u"%1: 不是诗词文件（%2）"_s.arg(fileName, error.errorString()));
    Walk walk{dynasty, defaultPoet, toSimplified, poets, {}};
    walk.value(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    return walk.out;
}

QStringList PoemSentences(const QString &text)
{
    QStringList out;
    QString current;
    for (QChar c : text) {
        if (c != u'\n')
            current += c;
        // A line feed ends a sentence without becoming part of it, and ， ends none: “床前明月光，疑是地上霜。”
        // is a single piece.
        if (c == u'。' || c == u'！' || c == u'？' || c == u'；' || c == u'\n') {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QString PoemQuotesSection(QChar zi, const QList<PoemQuote> &quotes)
{
    if (quotes.isEmpty())
        return {};
    const QString marked = u"<b style=\"color:#8b1a1a;\">%1</b>"_s.arg(QString(zi).toHtmlEscaped());
    QString html = u"<p style=\"margin-top:12px;\"><b>诗词名句</b></p>"_s;
    for (const PoemQuote &q : quotes) {
        // The line is escaped before the bold tags go in; the other way round, the tags would be
        // shown as text.
        QString line = q.line.toHtmlEscaped();
        line.replace(QString(zi), marked);
        // Passing all values in one arg() call fills the places in a single pass, so a “%2” inside
        // a quoted line is not taken for a placeholder.
        html += u"<p>%1<br><span style=\"color:#6b4e16;\">——%2·%3《%4》</span></p>"_s.arg(
            line, q.dynasty.toHtmlEscaped(), q.poet.toHtmlEscaped(), q.title.toHtmlEscaped());
    }
    return html;
}

} // namespace qelvora::makedata
