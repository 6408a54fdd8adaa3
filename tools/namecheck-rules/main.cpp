// Measures the tone rules of the homophone check on the evaluation sets: for
// each rule the share of awkward names flagged (recall) and the share of
// ordinary names flagged (false flags), counting every kind of flag, and the
// same for the sound checks alone (homophones and people). The lists come
// from the data file; WORDS_TSV and PEOPLE_TSV (the curated sources, columns
// 词 读音 … 强 and 姓名 读音 …) take the place of its tables when given.
#include "core/numerology/chartable.h"
#include "core/numerology/namecheck.h"
#include "core/store/datastore.h"
#include "core/store/password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace qelvora;

namespace {

// The rows of a tab-separated file with a header, as column → value maps;
// '#' lines and blank lines skipped.
QList<QHash<QString, QString>> readTable(const QString &path)
{
    QFile f(path);
    QList<QHash<QString, QString>> out;
    // A file that cannot be opened gives the same empty list as one without rows. main stops on
    // that for the two evaluation lists, but an unreadable WORDS_TSV or PEOPLE_TSV just leaves its
    // list empty, which shows as 0 in the printed counts.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QStringList header;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Trimming only decides whether the line is blank. The kept text loses a final carriage
        // return and nothing else, because trimming it would drop leading or trailing tabs and
        // shift or lose empty cells.
        const QString l = line.trimmed().isEmpty() ? QString() : line.chopped(line.endsWith(u'\r') ? 1 : 0);
        if (l.isEmpty() || l.startsWith(u'#'))
            continue;
        const QStringList cells = l.split(u'\t');
        // The first line that is neither blank nor a comment names the columns, so notes may stand
        // above the header.
        if (header.isEmpty()) {
            header = cells;
            continue;
        }
        QHash<QString, QString> row;
        // The header sets the width: a short row gets empty strings for its missing cells, and
        // cells beyond the header are dropped.
        for (qsizetype i = 0; i < header.size(); ++i)
            row.insert(header[i], cells.value(i));
        out << row;
    }
    return out;
}

struct Name {
    QString name;
    int surnameLength;
    bool male;
    QString note;
};

QList<Name> readNames(const QString &path)
{
    QList<Name> out;
    // A missing or non-numeric 姓长 becomes 0, and any 性别 other than 女 counts as male, an empty one
    // included.
    for (const auto &r : readTable(path))
        out << Name{r.value(u"姓名"_s), r.value(u"姓长"_s).toInt(), r.value(u"性别"_s) != u"女",
                    r.value(u"类别"_s) + u' ' + r.value(u"说明"_s)};
    return out;
}

bool soundFlag(const QList<NameFlag> &flags)
{
    for (const NameFlag &f : flags)
        if (f.kind == NameFlagKind::Homophone || f.kind == NameFlagKind::Person)
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: namecheck-rules DATA_FILE EVAL_DIR [WORDS_TSV [PEOPLE_TSV]]\n", stderr);
        return 2;
    }
    // Declared before the store, so it is destroyed after it: the store is gone before the
    // directory and the copy in it are removed.
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"data.dll"_s);
    if (!QFile::copy(args[1], copy)) {
        std::fputs("cannot copy the data file\n", stderr);
        return 2;
    }
    DataStore store(StoreConfig{copy, DatabasePassword()});
    if (!store.OpenDataStore()) {
        std::fprintf(stderr, "cannot open the data file: %s\n", qPrintable(store.lastError()));
        return 2;
    }
    const CharTable chars = CharTable::FromStore(store);
    NameCheckLists lists = NameChecker::ListsFromStore(store);
    // The key and note columns differ between the two sources. A table without a 强 column yields
    // entries that are not strong, since the missing value is not "1".
    const auto entries = [](const QString &path, const QString &key, const QString &note) {
        QList<HomophoneWord> out;
        for (const auto &r : readTable(path))
            out << HomophoneWord{r.value(key), r.value(u"读音"_s), r.value(note), r.value(u"强"_s) == u"1"};
        return out;
    };
    // The file replaces the whole list from the store; nothing is merged.
    if (args.size() > 3)
        lists.homophones = entries(args[3], u"词"_s, u"原因"_s);
    if (args.size() > 4)
        lists.people = entries(args[4], u"姓名"_s, u"说明"_s);
    const QList<Name> awkward = readNames(QDir(args[2]).filePath(u"awkward.tsv"_s));
    const QList<Name> ordinary = readNames(QDir(args[2]).filePath(u"ordinary.tsv"_s));
    // Besides catching a wrong directory, this keeps the percentages below from dividing by zero.
    if (awkward.isEmpty() || ordinary.isEmpty()) {
        std::fputs("no names in EVAL_DIR/awkward.tsv or EVAL_DIR/ordinary.tsv\n", stderr);
        return 2;
    }
    std::printf("%lld words, %lld people; %lld awkward names, %lld ordinary names\n",
                static_cast<long long>(lists.homophones.size()), static_cast<long long>(lists.people.size()),
                static_cast<long long>(awkward.size()), static_cast<long long>(ordinary.size()));

    // The rows fill ToneRule by position, so the numbers must follow its field order. A label
    // starting with dots does not always extend the row just above: "3+ syllables two off" has
    // personSlack back at 0.
    struct Tried {
        const char *what;
        ToneRule rule;
    };
    // slack, longSlack, strongSlack, personSlack, neutralMatchesAny
    const Tried rules[] = {
        {"no tones (every syllable any tone)", {4, 4, 4, 4, true}},
        {"tones equal, neutral any", {0, 0, 0, 0, true}},
        {"tones equal; strong one off", {0, 0, 1, 0, true}},
        {"tones equal; strong and 3+ syllables one off", {0, 1, 1, 0, true}},
        {"... and people one off", {0, 1, 1, 1, true}},
        {"one tone off for every word", {1, 1, 1, 0, true}},
        {"one tone off for every word and person", {1, 1, 1, 1, true}},
        {"... and 3+ syllables two off", {0, 2, 1, 0, true}},
        {"... and 3+ syllables any tones", {0, 4, 1, 0, true}},
        {"strong and 3+ one off; neutral exact", {0, 1, 1, 0, false}},
    };
    const bool list = qEnvironmentVariableIsSet("NAMECHECK_LIST");
    std::printf("%-48s %8s %8s %8s %8s\n", "rule", "recall", "false", "recall*", "false*");
    for (const Tried &t : rules) {
        // The characters and lists stay the same for each rule, so differences between output rows
        // come from the rule alone.
        const NameChecker checker(chars, lists, t.rule);
        int caught = 0, caughtSound = 0, wrong = 0, wrongSound = 0;
        QStringList misses, falseFlags;
        for (const Name &n : awkward) {
            const QList<NameFlag> flags = checker.check(n.name, n.surnameLength, n.male);
            // Adds 0 or 1, so a name with three flags still counts once.
            caught += !flags.isEmpty();
            caughtSound += soundFlag(flags);
            // Misses go by flags of every kind; a name caught only by another check lowers recall*
            // without being listed here.
            if (flags.isEmpty())
                misses << n.name + u'(' + n.note + u')';
        }
        for (const Name &n : ordinary) {
            const QList<NameFlag> flags = checker.check(n.name, n.surnameLength, n.male);
            wrong += !flags.isEmpty();
            wrongSound += soundFlag(flags);
            if (!flags.isEmpty())
                falseFlags << n.name + u'(' + flags.front().reason + u')';
        }
        // The 100.0 makes the arithmetic floating point: 3 of 40 gives 7.5, not 7.
        const auto pc = [](int a, qsizetype b) { return 100.0 * a / static_cast<double>(b); };
        std::printf("%-48s %7.1f%% %7.2f%% %7.1f%% %7.2f%%\n", t.what, pc(caught, awkward.size()),
                    pc(wrong, ordinary.size()), pc(caughtSound, awkward.size()), pc(wrongSound, ordinary.size()));
        if (list) {
            std::printf("  misses: %s\n  false flags: %s\n", qPrintable(misses.join(u' ')),
                        qPrintable(falseFlags.join(u' ')));
        }
    }
    std::puts("(* the sound checks alone: homophones and people)");
    return 0;
}
