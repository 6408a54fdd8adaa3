#include "char_pages.h"

#include "char_rules.h"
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

} // namespace

// Where a word in quotation marks lost its opening mark (“), the source
// still has the closing one: "其中楷意多些的称行楷”" or "唐宋八大家”之名".
// The opening mark goes back before the word itself when the text names it,
// after a word that introduces a name (又称, 也叫, 亦作, 同, 通, 称 …), before
// a run of at most four characters that the quoted text makes up alone, and
// after the book title or colon that opens a quoted sentence. A closing mark
// whose opening cannot be placed so is dropped.
QString RestoreOpeningQuotes(const QString &word, const QString &text)
{
    static const QString stops = u"，。；：、！？!?（）()《》〈〉“”｜ \n"_s;
    static const QStringList cues{u"又称"_s, u"也称"_s, u"亦称"_s, u"或称"_s, u"俗称"_s, u"简称"_s, u"统称"_s,
                                  u"合称"_s, u"并称"_s, u"旧称"_s, u"古称"_s, u"今称"_s, u"通称"_s, u"称为"_s,
                                  u"称作"_s, u"叫做"_s, u"叫作"_s, u"也叫"_s, u"又叫"_s, u"亦叫"_s, u"亦作"_s,
                                  u"又作"_s, u"也作"_s, u"或作"_s, u"写作"_s, u"音译"_s, u"意译"_s, u"同"_s,
                                  u"通"_s,   u"称"_s,   u"叫"_s,   u"即"_s};
    // Words that begin with a one-character cue without being one.
    static const QStringList notCues{u"称誉"_s, u"称赞"_s, u"称颂"_s, u"称道"_s, u"称号"_s, u"称呼"_s, u"称王"_s,
                                     u"称霸"_s, u"称心"_s, u"称职"_s, u"称帝"_s, u"称臣"_s, u"同时"_s, u"同样"_s,
                                     u"同一"_s, u"同类"_s, u"同等"_s, u"同志"_s, u"同学"_s, u"同情"_s, u"同意"_s,
                                     u"通过"_s, u"通常"_s, u"通俗"_s, u"通用"_s, u"通行"_s, u"即使"_s, u"即便"_s,
                                     u"即将"_s, u"即可"_s, u"即位"_s, u"叫喊"_s, u"叫卖"_s, u"叫好"_s};
    QString t = text;
    QList<qsizetype> open;  // places of the opening marks not yet closed
    qsizetype quoteEnd = 0; // just after the last quotation mark
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'“') {
            open << i;
            quoteEnd = i + 1;
            continue;
        }
        if (c != u'”')
            continue;
        if (!open.isEmpty()) {
            open.removeLast();
            quoteEnd = i + 1;
            continue;
        }
        qsizetype from = i;
        while (from > quoteEnd && !stops.contains(t.at(from - 1)))
            --from;
        const QString run = t.mid(from, i - from);
        qsizetype at = -1;
        if (run.isEmpty()) {
            // A quoted sentence: it opens after a book title or a colon.
            if (i > 0 && u"。？！…"_s.contains(t.at(i - 1))) {
                const qsizetype opener = std::max(t.lastIndexOf(u'》', i), t.lastIndexOf(u'：', i));
                if (opener >= quoteEnd && i - opener <= 200)
                    at = opener + 1;
            }
        } else if (word.size() >= 2 && run.endsWith(word)) {
            at = i - word.size();
        } else {
            qsizetype best = -1;
            for (const QString &cue : cues) {
                const qsizetype k = run.lastIndexOf(cue);
                if (k < 0 || k + cue.size() >= run.size() || run.size() - k - cue.size() > 12)
                    continue;
                if (cue.size() == 1 && notCues.contains(run.mid(k, 2)))
                    continue;
                best = std::max(best, k + cue.size());
            }
            if (best > 0)
                at = from + best;
            else if (run.size() <= 4)
                at = from;
        }
        if (at < 0) {
            t.remove(i, 1);
            --i;
            continue;
        }
        t.insert(at, u'“');
        ++i; // the closing mark moved one on
        quoteEnd = i + 1;
    }
    // An opening mark that nothing closes is dropped as well.
    while (!open.isEmpty())
        t.remove(open.takeLast(), 1);
    return t;
}

// Examples of use that run straight on from the sense ("泛指职业饮食～｜服务～",
// "启程；出发行李都打好了，明天早上就～"): the source lost the colon between
// them. When the examples after the first are short phrases, the first is as
// long as the second and the colon goes back before it. Otherwise, when a
// semicolon ends the sense before the first example, the sense is what comes
// before that semicolon, without the examples. Failing both, the sense cannot
// be told from its examples and comes back empty.
// Some entries write the word itself in their examples ("有相互关系的一群人一干人犯｜
// 一干高邻在这里"): when the second example opens with the word, so does the
// first, at the word's first place; else the sense ends at a semicolon
// before it; else it cannot be told from its examples. A sense without
// examples set off by ｜ is left as it is.
namespace {

QString examplesWithTheWord(const QString &sense, const QString &word)
{
    const qsizetype bar = sense.indexOf(u'｜');
    if (bar < 0 || sense.left(bar).contains(u'：'))
        return sense;
    const qsizetype at = word.isEmpty() ? -1 : sense.indexOf(word);
    if (at < 0 || at >= bar)
        return {};
    if (sense.mid(bar + 1).startsWith(word) && at >= 2 && at + word.size() < bar)
        return sense.left(at) + u'：' + sense.mid(at);
    const qsizetype end = sense.lastIndexOf(u'；', at);
    if (end >= 2)
        return sense.left(end) + u'。';
    return {};
}

} // namespace

// The first ～ that stands for the word: not a range of numbers ("50°～65°")
// and not inside brackets ("（～儿）"). -1 when there is none.
qsizetype WordTilde(const QString &text, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'（' || c == u'(')
            ++depth;
        else if ((c == u'）' || c == u')') && depth > 0)
            --depth;
        else if (c == u'～' && i >= from && depth == 0 && !IsRangeTilde(text, i))
            return i;
    }
    return -1;
}

bool IsRangeTilde(const QString &text, qsizetype i)
{
    const QChar before = i > 0 ? text.at(i - 1) : QChar();
    const QChar after = i + 1 < text.size() ? text.at(i + 1) : QChar();
    return before.isDigit() || before == u'°' || after.isDigit();
}

QString SeparateExamples(const QString &sense, const QString &word)
{
    const qsizetype tilde = WordTilde(sense, 0);
    if (tilde < 0)
        return examplesWithTheWord(sense, word);
    if (sense.left(tilde).contains(u'：'))
        return sense;
    const qsizetype bar = sense.indexOf(u'｜');
    if (bar > tilde) {
        qsizetype next = sense.indexOf(u'｜', bar + 1);
        if (next < 0)
            next = sense.size();
        QString second = sense.mid(bar + 1, next - bar - 1);
        while (!second.isEmpty() && u"。；"_s.contains(second.back()))
            second.chop(1);
        // "～时间｜～人力物力": examples that open with the word.
        if (second.startsWith(u'～') && tilde + 1 < bar && tilde >= 2)
            return sense.left(tilde) + u'：' + sense.mid(tilde);
        // "亲如～｜情同～", "饮食～｜服务～": short examples of one length.
        const qsizetype start = bar - second.size();
        if (!second.isEmpty() && second.size() <= 4 && second.contains(u'～') && start >= 2 && start <= tilde)
            return sense.left(start) + u'：' + sense.mid(start);
    }
    const qsizetype end = sense.lastIndexOf(u'；', tilde);
    if (end >= 2)
        return sense.left(end) + u'。';
    return {};
}

namespace {

// A sense cut to a readable length, at a sentence end where there is one.
QString shortened(const QString &sense)
{
    constexpr qsizetype limit = 80;
    if (sense.size() <= limit)
        return sense;
    // The last sentence end outside quotation marks.
    qsizetype cut = -1;
    int depth = 0;
    for (qsizetype i = 0; i < limit - 1; ++i) {
        const QChar c = sense.at(i);
        depth += c == u'“' ? 1 : c == u'”' ? -1 : 0;
        if (depth == 0 && (c == u'。' || c == u'；'))
            cut = i;
    }
    if (cut >= 10)
        return sense.left(cut + 1);
    depth = 0;
    for (qsizetype i = 0; i < limit - 1; ++i)
        depth += sense.at(i) == u'“' ? 1 : sense.at(i) == u'”' ? -1 : 0;
    return sense.left(limit - 1) + u'…' + QString(std::max(depth, 0), u'”');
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
        // Each sense pairs its own quotation marks.
        p = SeparateExamples(RestoreOpeningQuotes(word, p.trimmed()), word);
        for (qsizetype i = p.size() - 1; i >= 0; --i)
            if (p.at(i) == u'～' && !IsRangeTilde(p, i))
                p.replace(i, 1, word);
        if (p.isEmpty())
            continue;
        if (!p.endsWith(u'。') && !p.endsWith(u'”') && !p.endsWith(u'）') && !p.endsWith(u'…'))
            p += u'。';
        // A quotation the sense leaves open (the source cut it short) closes
        // where the sense ends.
        QString shown = shortened(p);
        int depth = 0;
        for (const QChar c : std::as_const(shown))
            depth = std::max(0, depth + (c == u'“' ? 1 : c == u'”' ? -1 : 0));
        out << shown + QString(depth, u'”');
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

namespace {

QString wordParagraphs(const QList<WordEntry> &words)
{
    static const QString circled = u"①②③"_s;
    QString html;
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

// The tone-marked syllable a neutral-tone reading ("heng" in 道行) belongs
// to among the character's readings, when exactly one matches.
QString toned(const QString &syllable, const QStringList &readings)
{
    if (readings.contains(syllable))
        return syllable;
    QString found;
    for (const QString &r : readings)
        if (PlainPinyin(r) == syllable) {
            if (!found.isEmpty())
                return syllable;
            found = r;
        }
    return found.isEmpty() ? syllable : found;
}

} // namespace

QString WordsPage(QChar zi, const QList<WordEntry> &words, const QStringList &readings,
                  const QHash<QString, QString> &readingIn)
{
    QString html = u"<p><span style=\"font-size:28pt;\">%1</span>　<b>相关词语</b></p>"_s.arg(esc(QString(zi)));
    if (words.isEmpty()) {
        html += u"<p>暂未收录含“%1”字的常用词语。</p>"_s.arg(esc(QString(zi)));
        return html;
    }
    // A character with several readings lists its words under the reading
    // it has in each, in the order of its readings; words of no known
    // reading come last, under 其他.
    QStringList order;
    QHash<QString, QList<WordEntry>> groups;
    for (const WordEntry &w : words) {
        const QString r = readingIn.contains(w.word) ? toned(readingIn.value(w.word), readings) : QString();
        if (!groups.contains(r))
            order << r;
        groups[r] << w;
    }
    if (readings.size() < 2 || groups.size() < 2)
        return html + wordParagraphs(words);
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
        const auto place = [&](const QString &r) {
            const qsizetype k = readings.indexOf(r);
            return r.isEmpty() ? readings.size() + 1 : k < 0 ? readings.size() : k;
        };
        return place(a) < place(b);
    });
    for (const QString &r : std::as_const(order)) {
        html += u"<p style=\"color:#6b4e16;\"><b>%1</b></p>"_s.arg(r.isEmpty() ? u"其他"_s : u"读 %1"_s.arg(esc(r)));
        html += wordParagraphs(groups.value(r));
    }
    return html;
}

QStringList WordExplanationProblems(const QString &page)
{
    QStringList problems;
    // The word paragraphs: "<p><b>word</b>　explanation</p>".
    static const QRegularExpression paragraph(u"<p><b>[^<]*</b>　(.*?)</p>"_s);
    for (auto it = paragraph.globalMatch(page); it.hasNext();) {
        const QString p = it.next().captured(1);
        int open = 0;
        for (const QChar c : p) {
            if (c == u'“')
                ++open;
            else if (c == u'”' && --open < 0)
                break;
        }
        if (open != 0)
            problems << u"引号不成对：%1"_s.arg(p);
        const qsizetype bar = p.indexOf(u'｜');
        if (bar >= 0 && !p.left(bar).contains(u'：'))
            problems << u"例句与释义相连：%1"_s.arg(p);
    }
    return problems;
}

} // namespace qelvora::makedata
