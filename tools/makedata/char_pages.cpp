#include "char_pages.h"

#include "tablefile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

QString esc(const QString &s)
{
    return s.toHtmlEscaped();
}

QString row(const QString &label, const QString &value)
{
    return u"<tr><td style=\"color:#6b4e16;\"><b>%1</b></td><td>%2</td></tr>"_s.arg(label, value);
}

// The word files were gathered from several dictionaries and carry damage:
// lost punctuation replaced by stray symbols, garbled runs of Latin or
// full-width letters. An entry with any of these is not shown at all.
bool damaged(const QString &text)
{
    static const QString junk = u"◇ㄧ〓■□∮∠⊥≤≥∥♂♀≮≯∷∑『』◆○§#@=_＝＃＠＿\uFFFD"_s;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            return true;
        if ((u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A))
            return true;
        if ((u >= 0x0370 && u <= 0x04FF) || (u >= 0xE000 && u <= 0xF8FF) || c.isSurrogate())
            return true;
        if (junk.contains(c))
            return true;
    }
    return false;
}

QString tidyPunctuation(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool doubleOpen = true;
    bool singleOpen = true;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'﹐':
        case u',':
            out += u'，';
            break;
        case u'﹑':
            out += u'、';
            break;
        case u'﹕':
        case u':':
            out += u'：';
            break;
        case u'﹔':
        case u';':
            out += u'；';
            break;
        case u'﹝':
            out += u'〔';
            break;
        case u'﹞':
            out += u'〕';
            break;
        case u'．':
            out += u'·';
            break;
        case u'?':
            out += u'？';
            break;
        case u'!':
            out += u'！';
            break;
        case u'(':
            out += u'（';
            break;
        case u')':
            out += u'）';
            break;
        case u'丨':
            out += u'｜';
            break;
        case u'"':
            out += doubleOpen ? u'“' : u'”';
            doubleOpen = !doubleOpen;
            break;
        case u'\'':
            out += singleOpen ? u'‘' : u'’';
            singleOpen = !singleOpen;
            break;
        case u'\r':
        case u'\u3000':
            break;
        case u'\n':
            out += u' ';
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A sense cut to a readable length, at a sentence end where there is one.
QString shortened(const QString &sense)
{
    constexpr qsizetype limit = 80;
    if (sense.size() <= limit)
        return sense;
    qsizetype cut = -1;
    for (QChar end : {u'。', u'；'})
        cut = std::max(cut, sense.lastIndexOf(end, limit - 1));
    if (cut >= 10)
        return sense.left(cut + 1);
    return sense.left(limit - 1) + u'…';
}

// "1.a \n2.b" (historical dictionaries) or "①a②b" (the modern one) -> senses.
QStringList senses(const QString &word, const QString &text)
{
    static const QRegularExpression numbered(u"(?:^|\\s+)\\d{1,2}\\.(?!\\d)"_s);
    static const QRegularExpression circled(u"[①②③④⑤⑥⑦⑧⑨⑩]"_s);
    const QString tidy = tidyPunctuation(text).trimmed();
    QStringList parts = tidy.contains(circled) ? tidy.split(circled) : tidy.split(numbered);
    // A usage label before the first number ("〈方〉①…") belongs to the first sense.
    if (parts.size() > 1 && parts.front().size() <= 6 && !parts.front().trimmed().isEmpty()) {
        parts[1].prepend(parts.front().trimmed());
        parts.removeFirst();
    }
    QStringList out;
    for (QString p : parts) {
        p = p.trimmed();
        p.replace(u'～', word);
        if (p.isEmpty())
            continue;
        if (!p.endsWith(u'。') && !p.endsWith(u'”') && !p.endsWith(u'）') && !p.endsWith(u'…'))
            p += u'。';
        out << shortened(p);
        if (out.size() == 3)
            break;
    }
    return out;
}

} // namespace

QString SummaryPage(const SummaryFacts &f)
{
    QString html;
    html += u"<p align=\"center\" style=\"font-size:54pt;\">%1</p>"_s.arg(esc(QString(f.zi)));
    html += u"<table cellspacing=\"0\" cellpadding=\"4\">"_s;
    QStringList readings;
    for (int i = 0; i < f.readings.size(); ++i)
        readings << (i == 0 ? u"<b>%1</b>"_s.arg(esc(f.readings[i])) : esc(f.readings[i]));
    html += row(u"读音"_s, readings.join(u"　"_s));
    html += row(u"部首"_s, esc(f.radical));
    html += row(u"简体笔画"_s, QString::number(f.simplifiedStrokes));
    QString kangxi = QString::number(f.kangxiStrokes);
    if (f.countedForm != f.zi)
        kangxi += u"（按“%1”计）"_s.arg(esc(QString(f.countedForm)));
    html += row(u"康熙笔画"_s, kangxi);
    QStringList forms;
    for (QChar c : f.traditionalForms)
        forms << esc(QString(c));
    html += row(u"繁体"_s, forms.isEmpty() ? u"无（简繁同形）"_s : forms.join(u"、"_s));
    html += row(u"五行"_s, esc(f.element));
    if (!f.definition.isEmpty())
        html += row(u"英文释义"_s, esc(f.definition));
    html += u"</table>"_s;
    return html;
}

QList<WordEntry> ParseWordFile(const QByteArray &json, const QString &fileName)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw InputError(u"%1: 不是词语解释文件（%2）"_s.arg(fileName, error.errorString()));
    QList<WordEntry> out;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        out << WordEntry{it.key(), it.value().toString()};
    return out;
}

QList<WordEntry> PickWords(const QList<WordEntry> &entries, const QHash<QChar, int> &commonness, int limit)
{
    struct Ranked {
        std::tuple<int, int, qsizetype, QString> key;
        WordEntry entry;
    };
    QList<Ranked> ranked;
    for (const WordEntry &e : entries) {
        if (e.word.size() < 2 || e.word.size() > 4 || e.explanation.trimmed().isEmpty())
            continue;
        int rarest = 0;
        for (QChar c : e.word) {
            const int place = commonness.value(c);
            if (place == 0) {
                rarest = -1;
                break;
            }
            rarest = std::max(rarest, place);
        }
        if (rarest < 0 || damaged(e.explanation))
            continue;
        const QStringList s = senses(e.word, e.explanation);
        if (s.isEmpty())
            continue;
        // Entries of the modern dictionary (no "1." numbering) are the words
        // people know; among the rest, words of common characters come first.
        const bool historical = e.explanation.trimmed().front().isDigit();
        ranked << Ranked{{historical ? 1 : 0, rarest, e.word.size(), e.word}, {e.word, s.join(u'\n')}};
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) { return a.key < b.key; });
    QList<WordEntry> out;
    for (const Ranked &r : ranked) {
        if (out.size() == limit)
            break;
        out << r.entry;
    }
    return out;
}

QString WordsPage(QChar zi, const QList<WordEntry> &words)
{
    static const QString circled = u"①②③"_s;
    QString html = u"<p><span style=\"font-size:28pt;\">%1</span>　<b>相关词语</b></p>"_s.arg(esc(QString(zi)));
    if (words.isEmpty()) {
        html += u"<p>暂未收录含“%1”字的常用词语。</p>"_s.arg(esc(QString(zi)));
        return html;
    }
    for (const WordEntry &w : words) {
        const QStringList s = w.explanation.split(u'\n');
        QString text;
        if (s.size() == 1) {
            text = esc(s.front());
        } else {
            for (int i = 0; i < s.size(); ++i)
                text += circled[i] + esc(s[i]);
        }
        html += u"<p><b>%1</b>　%2</p>"_s.arg(esc(w.word), text);
    }
    return html;
}

} // namespace qelvora::makedata
