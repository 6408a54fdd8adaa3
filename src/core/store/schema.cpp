#include "core/store/schema.h"

#include "core/store/dataerror.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

QList<TableSpec> buildSchema()
{
    QStringList monthColumns;
    for (int m = 1; m <= 12; ++m)
        monthColumns << u"m%1"_s.arg(m);

    return {
        {u"字典"_s, {u"zi"_s, u"bihua"_s, u"pinyin"_s, u"py"_s, u"jijie"_s, u"xiangjie"_s}, {u"zi"_s}},
        {u"五行"_s, {u"zi"_s, u"bihua"_s, u"wuxing"_s}, {u"zi"_s}},
        {u"男常用字"_s, {u"字"_s}, {u"字"_s}},
        {u"女常用字"_s, {u"字"_s}, {u"字"_s}},
        // Name readings and the awkward-name checks (words, homophones, grammar characters).
        {u"姓氏读音"_s, {u"xing"_s, u"pinyin"_s}, {u"xing"_s}},
        {u"名字读音"_s, {u"zi"_s, u"pinyin"_s}, {u"zi"_s}},
        {u"虚字"_s, {u"zi"_s}, {u"zi"_s}},
        // Given names the checks let pass: words that are ordinary names, and
        // pairs with a grammar character that are good names.
        {u"常见名字"_s, {u"名字"_s}, {u"名字"_s}},
        {u"虚字名字"_s, {u"名字"_s, u"出处"_s}, {u"名字"_s}},
        {u"常用词语"_s, {u"ci"_s}, {u"ci"_s}},
        {u"名字字位"_s, {u"zi"_s, u"shou"_s, u"mo"_s}, {u"zi"_s}},
        {u"名字避用"_s, {u"ci"_s, u"lei"_s}, {u"ci"_s}},
        // 读音: the word's reading in context, tone numbers (5 = neutral), "di4 yu4";
        // 强: "1" for the strongest words.
        {u"谐音词语"_s, {u"词"_s, u"读音"_s, u"原因"_s, u"强"_s}, {u"词"_s}},
        // Infamous people of history: full name, its reading as 谐音词语's, a short note.
        {u"谐音人物"_s, {u"姓名"_s, u"读音"_s, u"说明"_s}, {u"姓名"_s}},
        {u"N81"_s, {u"num"_s, u"yy"_s, u"jx"_s, u"as"_s, u"content"_s}, {u"num"_s}},
        {u"sc"_s,
         {u"title"_s, u"yy"_s, u"jx"_s, u"content"_s, u"jcy"_s, u"jx1"_s, u"cgy"_s, u"jx2"_s, u"rjgx"_s, u"jx3"_s,
          u"xg"_s},
         {u"title"_s}},
        // The birthplace (出生省, 出生市, 出生县, empty until one is chosen) and
        // whether the chart follows its true solar time (真太阳时 "true"/"false").
        {u"初始信息"_s,
         {u"姓氏"_s, u"性别"_s, u"年"_s, u"月"_s, u"日"_s, u"时"_s, u"分"_s, u"出生省"_s, u"出生市"_s, u"出生县"_s,
          u"真太阳时"_s},
         {}},
        {u"自选列表"_s, {u"ID"_s, u"名字"_s, u"danxing"_s, u"danming"_s, u"xingbie"_s}, {u"ID"_s}},
        {u"诗词"_s, {u"朝代"_s, u"诗人"_s, u"诗名"_s, u"诗句"_s}, {}},
        {u"英文名"_s, {u"英文名"_s, u"字母"_s, u"性别"_s}, {u"英文名"_s, u"性别"_s}},
        {u"小名"_s, {u"小名"_s}, {u"小名"_s}},
        {u"百家姓"_s, {u"xing"_s, u"intro"_s}, {u"xing"_s}},
        {u"纳音"_s, {u"jiazi"_s, u"nayin"_s}, {u"jiazi"_s}},
        {u"喜用神天干"_s, {u"天干"_s, u"生月"_s, u"数值"_s}, {u"天干"_s, u"生月"_s}},
        {u"喜用神地支"_s, {u"地支"_s, u"支藏"_s, u"生月"_s, u"数值"_s}, {u"地支"_s, u"支藏"_s, u"生月"_s}},
        {u"生肖分析"_s, {u"title"_s, u"content"_s}, {u"title"_s}},
        {u"星座分析"_s, {u"title"_s, u"content"_s}, {u"title"_s}},
        {u"生日分析"_s, {u"day"_s, u"content"_s}, {u"day"_s}},
        {u"历史上的今天"_s, {u"h_month"_s, u"h_day"_s, u"h_con"_s}, {}},
        {u"血型配对"_s, {u"xuexing1"_s, u"xuexing2"_s, u"title2"_s, u"content"_s}, {u"xuexing1"_s, u"xuexing2"_s}},
        {u"指纹预测"_s, {u"zhiwen"_s, u"jiexi"_s}, {u"zhiwen"_s}},
        {u"星座配对"_s,
         {u"xingzuo1"_s, u"xingzuo2"_s, u"title"_s, u"content1"_s, u"content2"_s},
         {u"xingzuo1"_s, u"xingzuo2"_s}},
        {u"生男生女"_s, QStringList{u"ID"_s, u"nn"_s} + monthColumns, {u"nn"_s}},
        // The fortune of each animal for each relation it can have to a
        // year's 太岁 ("值太岁" … "平").
        {u"生肖运势"_s, {u"生肖"_s, u"关系"_s, u"运势"_s}, {u"生肖"_s, u"关系"_s}},
        // The almanac's wedding rule: the day pillars (rizhu) each month
        // branch (yuejian) marks 宜嫁娶.
        {u"嫁娶宜日"_s, {u"yuejian"_s, u"rizhu"_s}, {u"yuejian"_s, u"rizhu"_s}},
        // The fixed texts of the fun-tools window, by title.
        {u"固定文本"_s, {u"title"_s, u"content"_s}, {u"title"_s}},
        // Birthplaces: every county-level unit with the longitude and
        // latitude (degrees) of its centre, for true solar time.
        {u"出生地"_s, {u"省"_s, u"市"_s, u"县"_s, u"经度"_s, u"纬度"_s}, {u"省"_s, u"市"_s, u"县"_s}},
        {PasswordTableName(), {u"salt"_s, u"iterations"_s, u"hash"_s}, {}},
    };
}

} // namespace

QString QuotedName(const QString &identifier)
{
    QString q = identifier;
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}

QString PasswordTableName()
{
    return u"qelvora_auth"_s;
}

const QList<TableSpec> &Schema()
{
    static const QList<TableSpec> schema = buildSchema();
    return schema;
}

const TableSpec *FindTableSpec(const QString &name)
{
    for (const TableSpec &t : Schema()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

void CreateSchema(QSqlDatabase &db)
{
    QSqlQuery q(db);
    for (const TableSpec &t : Schema()) {
        QStringList defs;
        for (const QString &c : t.columns) {
            // The favourites' ID is the only number the store assigns itself.
            if (t.name == u"自选列表" && c == u"ID")
                defs << QuotedName(c) + u" INTEGER PRIMARY KEY"_s;
            else
                defs << QuotedName(c) + u" TEXT"_s;
        }
        const QString sql = u"CREATE TABLE "_s + QuotedName(t.name) + u" ("_s + defs.join(u", "_s) + u')';
        if (!q.exec(sql))
            throw DataError(u"无法建立数据表 %1：%2"_s.arg(t.name, q.lastError().text()));
        if (!t.keyColumns.isEmpty() && t.name != u"自选列表") {
            QStringList keys;
            for (const QString &k : t.keyColumns)
                keys << QuotedName(k);
            const QString idx = u"CREATE INDEX "_s + QuotedName(u"idx_"_s + t.name) + u" ON "_s + QuotedName(t.name) +
                                u" ("_s + keys.join(u", "_s) + u')';
            if (!q.exec(idx))
                throw DataError(u"无法建立索引 %1：%2"_s.arg(t.name, q.lastError().text()));
        }
    }
}

} // namespace qelvora
