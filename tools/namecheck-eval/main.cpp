// Measures the awkward-name check on two sets of names: awkward.tsv (names
// that sound like a listed word or an infamous person: the check should flag
// them) and ordinary.tsv (good names: it should not). Prints the recall on the
// first, the false-flag rate on the second, both by category, and the names
// missed and flagged wrongly with the reasons given. With --require the exit
// status says whether the figures reach the given percentages.
#include "core/numerology/chartable.h"
#include "core/numerology/namecheck.h"
#include "core/numerology/nameresult.h"
#include "core/store/datastore.h"
#include "core/store/password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

struct EvalName {
    QString name;
    int surnameLength = 1;
    bool male = true;
    QString group; // 类别 or 来源
    QString note;  // 说明
    int line = 0;
};

// A table file of the evaluation sets: '#' comment lines, a header naming the
// columns, then tab-separated rows. Returns false (with a message) on a
// missing column or a bad row.
bool readSet(const QString &path, const QString &groupColumn, QList<EvalName> &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(f.errorString()));
        return false;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QStringList header;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = lines[i].split(u'\t');
        if (header.isEmpty()) {
            header = cells;
            for (const QString &c : {u"姓名"_s, u"姓长"_s, u"性别"_s, groupColumn})
                if (!header.contains(c)) {
                    std::fprintf(stderr, "%s: no column %s\n", qPrintable(path), qPrintable(c));
                    return false;
                }
            continue;
        }
        const auto cell = [&](const QString &column) { return cells.value(header.indexOf(column)).trimmed(); };
        EvalName n;
        n.name = cell(u"姓名"_s);
        n.surnameLength = cell(u"姓长"_s).toInt();
        n.male = cell(u"性别"_s) == u"男";
        n.group = cell(groupColumn);
        n.note = header.contains(u"说明"_s) ? cell(u"说明"_s) : QString();
        n.line = i + 1;
        const int given = static_cast<int>(n.name.size()) - n.surnameLength;
        if (n.surnameLength < 1 || n.surnameLength > 2 || given < 1 || given > 2 ||
            (cell(u"性别"_s) != u"男" && cell(u"性别"_s) != u"女")) {
            std::fprintf(stderr, "%s:%d: bad row\n", qPrintable(path), n.line);
            return false;
        }
        out << n;
    }
    return true;
}

// A flag that says the name sounds like something: every kind but the word,
// grammar and doubled-character checks, which an awkward name may meet by
// chance.
bool soundFlag(const NameFlag &f)
{
    return f.kind != NameFlagKind::Word && f.kind != NameFlagKind::Grammar && f.kind != NameFlagKind::Doubled;
}

QString reasons(const QList<NameFlag> &flags)
{
    QStringList out;
    for (const NameFlag &f : flags)
        out << f.reason;
    return out.join(u"；"_s);
}

// How the program reads the name: the surname as a surname, the given name's
// characters as names read them ("dǒng zhuó").
QString reading(const CharTable &chars, const EvalName &n)
{
    QStringList out;
    for (const CharInfo &c : LookupSurname(chars, n.name.left(n.surnameLength)))
        out << c.pinyin;
    for (QChar c : n.name.mid(n.surnameLength))
        out << LookupGivenNameCharacter(chars, c).pinyin;
    return out.join(u' ');
}

double percent(int part, int whole)
{
    return whole == 0 ? 0.0 : 100.0 * part / whole;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool require = args.size() == 6 && args[3] == u"--require";
    if (args.size() != 3 && !require) {
        std::fputs("usage: namecheck-eval DATA_FILE EVAL_DIR [--require RECALL_PERCENT FALSE_FLAG_PERCENT]\n", stderr);
        return 2;
    }
    QList<EvalName> awkward;
    QList<EvalName> ordinary;
    const QDir dir(args[2]);
    if (!readSet(dir.filePath(u"awkward.tsv"_s), u"类别"_s, awkward) ||
        !readSet(dir.filePath(u"ordinary.tsv"_s), u"来源"_s, ordinary))
        return 2;

    // A copy, so that a running program keeps its lock on the file.
    QTemporaryDir tmp;
    const QString copy = tmp.filePath(u"data.dll"_s);
    if (!QFile::copy(args[1], copy)) {
        std::fputs("cannot copy the data file\n", stderr);
        return 2;
    }
    DataStore store(StoreConfig{copy, DatabasePassword()});
    if (!store.OpenDataStore()) {
        std::fprintf(stderr, "cannot open the data file: %s\n", qPrintable(store.lastError()));
        return 2;
    }
    NameData data(store);
    const NameChecker &checker = data.checker();

    QMap<QString, std::pair<int, int>> byCategory; // caught, all
    QStringList misses;
    int caught = 0;
    for (const EvalName &n : std::as_const(awkward)) {
        const QList<NameFlag> flags = checker.check(n.name, n.surnameLength, n.male);
        const bool hit = std::any_of(flags.cbegin(), flags.cend(), soundFlag);
        auto &c = byCategory[n.group];
        ++c.second;
        if (hit) {
            ++c.first;
            ++caught;
        } else {
            misses << u"  %1\t%2\t%3\t%4%5"_s.arg(n.name, reading(data.chars(), n), n.group, n.note,
                                                  flags.isEmpty() ? QString() : u"\t（仅：%1）"_s.arg(reasons(flags)));
        }
    }
    QMap<QString, std::pair<int, int>> bySource; // flagged, all
    QStringList falseFlags;
    int flagged = 0;
    for (const EvalName &n : std::as_const(ordinary)) {
        const QList<NameFlag> flags = checker.check(n.name, n.surnameLength, n.male);
        auto &c = bySource[n.group];
        ++c.second;
        if (!flags.isEmpty()) {
            ++c.first;
            ++flagged;
            falseFlags << u"  %1\t%2\t%3"_s.arg(n.name, n.male ? u"男"_s : u"女"_s, reasons(flags));
        }
    }

    const double recall = percent(caught, static_cast<int>(awkward.size()));
    const double falseRate = percent(flagged, static_cast<int>(ordinary.size()));
    std::printf("recall: %d / %lld = %.1f %%\n", caught, static_cast<long long>(awkward.size()), recall);
    std::printf("false flags: %d / %lld = %.2f %%\n", flagged, static_cast<long long>(ordinary.size()), falseRate);
    std::printf("\nrecall by category:\n");
    for (auto it = byCategory.cbegin(); it != byCategory.cend(); ++it)
        std::printf("  %s\t%d / %d\n", qPrintable(it.key()), it->first, it->second);
    std::printf("false flags by source:\n");
    for (auto it = bySource.cbegin(); it != bySource.cend(); ++it)
        std::printf("  %s\t%d / %d\n", qPrintable(it.key()), it->first, it->second);
    std::printf("\nmissed (%lld):\n%s\n", static_cast<long long>(misses.size()), qPrintable(misses.join(u'\n')));
    std::printf("\nflagged wrongly (%lld):\n%s\n", static_cast<long long>(falseFlags.size()),
                qPrintable(falseFlags.join(u'\n')));
    if (require) {
        const double minRecall = args[4].toDouble();
        const double maxFalse = args[5].toDouble();
        if (recall < minRecall || falseRate > maxFalse) {
            std::printf("\nbelow target: recall %.1f %% (at least %.1f %%), false flags %.2f %% (at most %.2f %%)\n",
                        recall, minRecall, falseRate, maxFalse);
            return 1;
        }
    }
    return 0;
}
