// 诗词 from the chinese-poetry package, and the quoted lines of 字典.xiangjie.
//
// Which poems: parents look for names in the classics everyone learnt at
// school, so the table holds whole small collections that are all classics
// (诗经, 楚辞, 曹操, 唐诗三百首, the 五代 ci, 纳兰性德) and, from the large
// ones (全唐诗, 全宋诗, 全宋词, 元曲), the work of the poets people know by
// name. A poet with thousands of poems (陆游 wrote over nine thousand) keeps
// the best known of them, by the package's search-hit ranks, up to a cap.
#include "inputs.h"
#include "poem_text.h"
#include "tablefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <numeric>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

struct Chosen {
    const char16_t *poet;
    int cap; // 0: the collection's usual cap
};

// 全唐诗: the poets of the school canon and of 唐诗三百首.
const Chosen kTangPoets[] = {
    {u"李白", 600},   {u"杜甫", 600},   {u"白居易", 400}, {u"王维", 300}, {u"孟浩然", 300}, {u"李商隐", 300},
    {u"杜牧", 300},   {u"王昌龄", 300}, {u"刘禹锡", 300}, {u"韩愈", 200}, {u"柳宗元", 200}, {u"岑参", 200},
    {u"高适", 300},   {u"韦应物", 200}, {u"元稹", 200},   {u"贺知章", 0}, {u"王之涣", 0},   {u"李贺", 200},
    {u"温庭筠", 150}, {u"张九龄", 0},   {u"陈子昂", 0},   {u"骆宾王", 0}, {u"王勃", 0},     {u"杨炯", 0},
    {u"卢照邻", 0},   {u"宋之问", 0},   {u"沈佺期", 0},   {u"张若虚", 0}, {u"刘长卿", 0},   {u"孟郊", 0},
    {u"贾岛", 0},     {u"张籍", 0},     {u"王建", 0},     {u"卢纶", 0},   {u"李益", 0},     {u"钱起", 0},
    {u"韦庄", 0},     {u"罗隐", 0},     {u"杜荀鹤", 0},   {u"许浑", 0},   {u"常建", 0},     {u"綦毋潜", 0},
    {u"储光羲", 0},   {u"祖咏", 0},     {u"崔颢", 0},     {u"李颀", 0},   {u"王翰", 0},     {u"张继", 0},
    {u"韩翃", 0},     {u"司空曙", 0},   {u"崔护", 0},     {u"薛涛", 0},   {u"鱼玄机", 0},   {u"李冶", 0},
    {u"上官仪", 0},   {u"张祜", 0},     {u"李峤", 0},     {u"刘方平", 0}, {u"朱庆馀", 0},   {u"高骈", 0},
    {u"秦韬玉", 0},   {u"金昌绪", 0},   {u"太宗皇帝", 0}, {u"虞世南", 0}, {u"王绩", 0},     {u"张说", 0},
    {u"李端", 0},     {u"戴叔伦", 0},   {u"郎士元", 0},   {u"皇甫冉", 0}, {u"顾况", 0},     {u"崔涂", 0},
    {u"郑谷", 0},     {u"韩偓", 0},     {u"聂夷中", 0},   {u"李绅", 0},   {u"胡令能", 0},   {u"林杰", 0},
    {u"王湾", 0},     {u"孟云卿", 0},   {u"元结", 0},     {u"陆龟蒙", 0}, {u"皮日休", 0},
};

// 全宋诗.
const Chosen kSongPoets[] = {
    {u"苏轼", 500},   {u"陆游", 500}, {u"王安石", 300}, {u"杨万里", 300}, {u"范成大", 200}, {u"欧阳修", 200},
    {u"黄庭坚", 200}, {u"梅尧臣", 0}, {u"朱熹", 0},     {u"苏辙", 0},     {u"文天祥", 0},   {u"林逋", 0},
    {u"曾巩", 0},     {u"秦观", 0},   {u"李清照", 0},   {u"辛弃疾", 0},   {u"岳飞", 0},     {u"叶绍翁", 0},
    {u"程颢", 0},     {u"晏殊", 0},   {u"司马光", 0},   {u"邵雍", 0},     {u"陈与义", 0},   {u"翁卷", 0},
    {u"赵师秀", 0},   {u"卢钺", 0},   {u"王令", 0},     {u"郑思肖", 0},   {u"范仲淹", 0},   {u"寇准", 0},
    {u"宋祁", 0},     {u"刘克庄", 0}, {u"戴复古", 0},   {u"曾几", 0},     {u"姜夔", 0},     {u"周敦颐", 0},
    {u"张载", 0},     {u"志南", 0},   {u"雷震", 0},     {u"张耒", 0},     {u"晁补之", 0},   {u"陈师道", 0},
    {u"汪藻", 0},     {u"吕本中", 0}, {u"谢枋得", 0},   {u"徐玑", 0},
};

// 全宋词.
const Chosen kSongCiPoets[] = {
    {u"苏轼", 0},   {u"辛弃疾", 0}, {u"李清照", 0}, {u"柳永", 0},   {u"晏殊", 0},   {u"晏几道", 0}, {u"欧阳修", 0},
    {u"秦观", 0},   {u"周邦彦", 0}, {u"姜夔", 0},   {u"陆游", 0},   {u"岳飞", 0},   {u"范仲淹", 0}, {u"吴文英", 0},
    {u"贺铸", 0},   {u"张先", 0},   {u"黄庭坚", 0}, {u"朱敦儒", 0}, {u"张孝祥", 0}, {u"陈亮", 0},   {u"刘克庄", 0},
    {u"蒋捷", 0},   {u"史达祖", 0}, {u"王沂孙", 0}, {u"张炎", 0},   {u"周密", 0},   {u"晁补之", 0}, {u"张元干", 0},
    {u"叶梦得", 0}, {u"朱淑真", 0}, {u"李之仪", 0}, {u"王安石", 0}, {u"范成大", 0}, {u"刘过", 0},   {u"文天祥", 0},
    {u"林逋", 0},   {u"宋祁", 0},   {u"王观", 0},   {u"陈与义", 0}, {u"潘阆", 0},   {u"聂胜琼", 0}, {u"严蕊", 0},
};

// 元曲: the masters of the sanqu and the great plays.
const Chosen kYuanPoets[] = {
    {u"关汉卿", 0}, {u"马致远", 0}, {u"白朴", 0},   {u"张可久", 0}, {u"乔吉", 0},   {u"张养浩", 0},
    {u"王实甫", 0}, {u"郑光祖", 0}, {u"贯云石", 0}, {u"卢挚", 0},   {u"徐再思", 0}, {u"睢景臣", 0},
};

// Collections of classics without ranks weigh like a well-known poem, so
// that their lines stand among the quoted ones.
constexpr double kClassicFame = 100000;
// 唐诗三百首 is the canon: its lines are quoted first.
constexpr double kCanonFame = 1e12;

void say(const QString &text)
{
    std::fputs((u"makedata: "_s + text + u'\n').toUtf8().constData(), stderr);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(u"%1: 无法读取（在 data 目录运行 npm ci）"_s.arg(path));
    return f.readAll();
}

// The numbered files of one series (poet.tang.0.json, poet.tang.1000.json …)
// in number order.
QStringList series(const QDir &dir, const QString &prefix)
{
    QList<std::pair<int, QString>> found;
    for (const QString &name : dir.entryList({prefix + u"*.json"_s}, QDir::Files)) {
        bool ok = false;
        const int n = name.mid(prefix.size()).chopped(5).toInt(&ok);
        if (ok)
            found.append({n, dir.filePath(name)});
    }
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto &f : found)
        out << f.second;
    if (out.isEmpty())
        throw InputError(u"%1: 没有 %2*.json（在 data 目录运行 npm ci）"_s.arg(dir.path(), prefix));
    return out;
}

QSet<QString> poetsOf(const auto &list)
{
    QSet<QString> out;
    for (const Chosen &c : list)
        out.insert(QString::fromUtf16(c.poet));
    return out;
}

// Search hits per (poet, title) from the package's rank files, as the median
// of the four engines (one engine alone is often far off), in file order
// for titles that repeat.
using Ranks = QHash<QString, QList<double>>;

QString rankKey(const QString &poet, const QString &title)
{
    return poet + u'\x1f' + title;
}

Ranks readRanks(const QStringList &files, const QString &titleKey, const QSet<QString> &poets,
                const ToSimplified &toSimplified)
{
    Ranks ranks;
    QHash<QString, QString> names;
    for (const QString &file : files) {
        const QJsonDocument doc = QJsonDocument::fromJson(readFile(file));
        for (const QJsonValue &v : doc.array()) {
            const QJsonObject o = v.toObject();
            const QString raw = o.value(u"author"_s).toString();
            auto it = names.find(raw);
            if (it == names.end())
                it = names.insert(raw, toSimplified(raw));
            if (!poets.contains(*it))
                continue;
            double hits[4];
            int n = 0;
            for (const QString &engine : {u"baidu"_s, u"so360"_s, u"bing"_s, u"google"_s})
                hits[n++] = o.value(engine).toDouble();
            std::sort(hits, hits + 4);
            const QString title = toSimplified(CleanPoemName(o.value(titleKey).toString()));
            ranks[rankKey(*it, title)] << (hits[1] + hits[2]) / 2;
        }
    }
    return ranks;
}

// Sets each row's fame from the ranks (the n-th poem of a poet and title gets
// the n-th rank) and keeps each poet's best known poems up to the cap, in
// the order of the package.
QList<PoemRow> ranked(QList<PoemRow> rows, Ranks ranks, const auto &chosen, int usualCap, bool byTune)
{
    for (PoemRow &r : rows) {
        const QString title = byTune ? r.title.section(u'·', 0, -2) : r.title; // tune·first phrase
        QList<double> &list = ranks[rankKey(r.poet, title)];
        r.fame = list.isEmpty() ? 0 : list.takeFirst();
    }
    QHash<QString, QList<qsizetype>> byPoet;
    for (qsizetype i = 0; i < rows.size(); ++i)
        byPoet[rows[i].poet] << i;
    QSet<qsizetype> keep;
    for (const Chosen &c : chosen) {
        QList<qsizetype> mine = byPoet.value(QString::fromUtf16(c.poet));
        std::stable_sort(mine.begin(), mine.end(),
                         [&](qsizetype a, qsizetype b) { return rows[a].fame > rows[b].fame; });
        const int cap = c.cap > 0 ? c.cap : usualCap;
        if (mine.size() > cap)
            mine.resize(cap);
        for (qsizetype i : mine)
            keep.insert(i);
    }
    QList<PoemRow> out;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (keep.contains(i))
            out << rows[i];
    return out;
}

QList<PoemRow> parseFiles(const QStringList &files, const QString &dynasty, const QString &defaultPoet,
                          const ToSimplified &toSimplified, const QSet<QString> *poets = nullptr)
{
    QList<PoemRow> out;
    for (const QString &file : files)
        out += ParsePoemFile(readFile(file), file, dynasty, defaultPoet, toSimplified, poets);
    return out;
}

void setFame(QList<PoemRow> &rows, double fame)
{
    for (PoemRow &r : rows)
        r.fame = fame;
}

// Poets of a mixed collection who belong to another dynasty than the
// collection: the later authors of 楚辞 and the Tang poets of 花间集.
void fixDynasties(QList<PoemRow> &rows)
{
    static const QHash<QString, QString> dynastyOf{
        {u"王褒"_s, u"汉"_s},   {u"刘向"_s, u"汉"_s},   {u"王逸"_s, u"汉"_s},
        {u"东方朔"_s, u"汉"_s}, {u"贾谊"_s, u"汉"_s},   {u"淮南小山"_s, u"汉"_s},
        {u"庄忌"_s, u"汉"_s},   {u"温庭筠"_s, u"唐"_s}, {u"皇甫松"_s, u"唐"_s},
    };
    for (PoemRow &r : rows)
        r.dynasty = dynastyOf.value(r.poet, r.dynasty);
}

// The same poem from a second source (唐诗三百首 and 全唐诗, 花间集 and
// 全唐诗) is kept once, in the version met first.
QString sameness(const PoemRow &r)
{
    QString start;
    for (QChar c : r.text) {
        if (c.unicode() >= 0x3400 && start.size() < 2) // the versions differ in a word (牀前看月光)
            start += c;
    }
    return r.poet + u'\x1f' + r.title + u'\x1f' + start;
}

QList<PoemRow> readAllPoems(const QString &nodeModules)
{
    const QDir root(QDir(nodeModules).filePath(u"chinese-poetry/dist"_s));
    if (!root.exists())
        throw InputError(u"%1: 没有 chinese-poetry 的诗词（在 data 目录运行 npm ci）"_s.arg(root.path()));
    const ToSimplified toSimplified;
    const auto path = [&](const QString &p) { return root.filePath(p); };

    QList<PoemRow> all;
    QList<int> sourceOf; // the same title twice within one source is two poems (扬之水)
    const auto add = [&](QList<PoemRow> rows, double fame = -1) {
        if (fame >= 0)
            setFame(rows, fame);
        all += rows;
        sourceOf += QList<int>(rows.size(), sourceOf.isEmpty() ? 0 : sourceOf.back() + 1);
    };
    add(parseFiles({path(u"shijing/shijing.json"_s)}, u"先秦"_s, u"佚名"_s, toSimplified), kClassicFame);
    QList<PoemRow> chuci = parseFiles({path(u"chuci/chuci.json"_s)}, u"先秦"_s, u"佚名"_s, toSimplified);
    fixDynasties(chuci);
    add(chuci, kClassicFame);
    add(parseFiles({path(u"caocaoshiji/caocao.json"_s)}, u"魏晋"_s, u"曹操"_s, toSimplified), kClassicFame);
    add(parseFiles({path(u"mengxue/tangshisanbaishou.json"_s)}, u"唐"_s, u"佚名"_s, toSimplified), kCanonFame);

    const QDir tangDir(path(u"quantangshi"_s));
    const QDir poetRanks(path(u"rank/poet"_s));
    const QSet<QString> tangPoets = poetsOf(kTangPoets);
    add(ranked(parseFiles(series(tangDir, u"poet.tang."_s), u"唐"_s, u"佚名"_s, toSimplified, &tangPoets),
               readRanks(series(poetRanks, u"poet.tang.rank."_s), u"title"_s, tangPoets, toSimplified), kTangPoets, 100,
               false));

    QList<PoemRow> wudai = parseFiles({path(u"wudaishici/nantang/poetrys.json"_s)}, u"五代"_s, u"佚名"_s, toSimplified);
    setFame(wudai, kClassicFame);
    const QDir huajian(path(u"wudaishici/huajianji"_s));
    QList<PoemRow> huajianji;
    for (const QString &name : huajian.entryList({u"huajianji-*-juan.json"_s}, QDir::Files, QDir::Name))
        huajianji += parseFiles({huajian.filePath(name)}, u"五代"_s, u"佚名"_s, toSimplified);
    fixDynasties(huajianji);
    add(wudai);
    add(huajianji, 0);

    const QSet<QString> ciPoets = poetsOf(kSongCiPoets);
    add(ranked(parseFiles(series(QDir(path(u"songci"_s)), u"ci.song."_s), u"宋"_s, u"佚名"_s, toSimplified, &ciPoets),
               readRanks(series(QDir(path(u"rank/ci"_s)), u"ci.song.rank."_s), u"rhythmic"_s, ciPoets, toSimplified),
               kSongCiPoets, 300, true));
    const QSet<QString> songPoets = poetsOf(kSongPoets);
    add(ranked(parseFiles(series(tangDir, u"poet.song."_s), u"宋"_s, u"佚名"_s, toSimplified, &songPoets),
               readRanks(series(poetRanks, u"poet.song.rank."_s), u"title"_s, songPoets, toSimplified), kSongPoets, 100,
               false));

    const QSet<QString> yuanPoets = poetsOf(kYuanPoets);
    add(ranked(parseFiles({path(u"yuanqu/yuanqu.json"_s)}, u"元"_s, u"佚名"_s, toSimplified, &yuanPoets), {},
               kYuanPoets, 100, false));
    const QDir nalan(path(u"nalanxingde"_s));
    add(parseFiles({nalan.filePath(nalan.entryList({u"*.json"_s}, QDir::Files).value(0))}, u"清"_s, u"纳兰性德"_s,
                   toSimplified),
        kClassicFame);

    QList<PoemRow> out;
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const PoemRow &r = all[i];
        if (r.title.startsWith(u'句'))
            continue; // fragments gathered from other books, not poems one can choose
        const QString key = sameness(r);
        if (const auto it = seen.constFind(key); it != seen.cend() && *it != sourceOf[i])
            continue;
        seen.insert(key, sourceOf[i]);
        out << r;
    }
    return out;
}

} // namespace

void AddPoemRows(const QList<PoemRow> &poems, TableRows &tables)
{
    QList<QStringList> &rows = tables[u"诗词"_s];
    for (const PoemRow &p : poems)
        rows << QStringList{p.dynasty, p.poet, p.title, p.text};

    // Lines of the best known poems first; one line of a poem per character.
    constexpr int kQuotes = 5;
    constexpr qsizetype kLongest = 32;
    QList<qsizetype> order(poems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return poems[a].fame > poems[b].fame; });

    QList<QStringList> &dict = tables[u"字典"_s];
    QHash<QChar, QList<PoemQuote>> quotes;
    for (const QStringList &row : std::as_const(dict))
        if (row.value(0).size() == 1)
            quotes.insert(row[0][0], {});
    for (qsizetype i : order) {
        const PoemRow &p = poems[i];
        QSet<QChar> done;
        for (const QString &sentence : PoemSentences(p.text)) {
            if (sentence.size() < 5 || sentence.size() > kLongest)
                continue;
            for (QChar c : sentence) {
                if (done.contains(c))
                    continue;
                const auto it = quotes.find(c);
                if (it == quotes.end() || it->size() >= kQuotes)
                    continue;
                done.insert(c);
                *it << PoemQuote{sentence, p.title, p.poet, p.dynasty};
            }
        }
    }
    for (QStringList &row : dict)
        if (row.value(0).size() == 1 && row.size() > 5)
            row[5] += PoemQuotesSection(row[0][0], quotes.value(row[0][0]));
}

void AddPoemTable(const Inputs &inputs, TableRows &tables)
{
    QElapsedTimer timer;
    timer.start();
    const QList<PoemRow> poems = readAllPoems(inputs.nodeModules);
    AddPoemRows(poems, tables);
    QMap<QString, int> byDynasty;
    for (const PoemRow &p : poems)
        ++byDynasty[p.dynasty];
    QStringList counts;
    for (auto it = byDynasty.cbegin(); it != byDynasty.cend(); ++it)
        counts << u"%1 %2"_s.arg(it.key()).arg(it.value());
    say(u"诗词 %1 首（%2），%3 毫秒"_s.arg(poems.size()).arg(counts.join(u"、"_s)).arg(timer.elapsed()));
}

void ValidatePoemTable(const TableRows &tables)
{
    // Characters that only the traditional script uses: any of them in a row
    // means a source went in unconverted.
    static const QString traditionalOnly =
        u"們這說為國東馬門長風雲鳥龍時見書無與萬開來歲會對歸間詩車貝頭聽學氣魚愛臺灣"_s;
    const QList<QStringList> &rows = tables.value(u"诗词"_s);
    if (rows.size() < 10000)
        throw InputError(u"诗词: 只有 %1 首，至少应有 10000 首"_s.arg(rows.size()));
    static const QStringList names{u"朝代"_s, u"诗人"_s, u"诗名"_s, u"诗句"_s};
    QSet<QString> seen;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        const QString where = u"诗词: 第 %1 行（%2《%3》）"_s.arg(i + 1).arg(row.value(1), row.value(2));
        for (int c = 0; c < names.size(); ++c) {
            const QString field = row.value(c);
            if (field.trimmed().isEmpty())
                throw InputError(u"%1: %2 为空"_s.arg(where, names[c]));
            for (QChar t : field)
                if (traditionalOnly.contains(t))
                    throw InputError(u"%1: %2 含繁体字“%3”"_s.arg(where, names[c], QString(t)));
        }
        const QString key = row.join(u'\x1f');
        if (seen.contains(key))
            throw InputError(u"%1: 与前面的一行完全相同"_s.arg(where));
        seen.insert(key);
    }
}

} // namespace qelvora::makedata
