#include "core/numerology/namereport.h"

#include "core/store/dataerror.h"
#include "core/store/datastore.h"

#include <QFile>

using namespace Qt::StringLiterals;

static void initReportResources()
{
    // The template lives in the static core library; its registration must be
    // pulled in by name.
    Q_INIT_RESOURCE(report);
}

namespace qelvora {

namespace {

struct GridPlaceholder {
    const char16_t *prefix; // "tiange" … as the placeholder words start
    QString FiveGrids::*number;
};
// The order of the five-grid text: 天格, 人格, 地格, 外格, 总格.
const GridPlaceholder kGrids[] = {
    {u"tiange", &FiveGrids::tian}, {u"renge", &FiveGrids::ren},   {u"dige", &FiveGrids::di},
    {u"waige", &FiveGrids::wai},   {u"zongge", &FiveGrids::zong},
};

} // namespace

QString VerdictText(int score)
{
    if (score >= 90)
        return u"你的名字取得非常棒，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。"_s;
    if (score >= 80)
        return u"你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！"_s;
    if (score >= 70)
        return u"你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改个名字也未尝不可。"_s;
    return u"你的名字可能不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。"_s;
}

QString NameReportTemplate()
{
    initReportResources();
    QFile file(u":/report/report.html"_s);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(u"报告模板无法读取"_s);
    // The head declares gb2312 for the printed page's sake, but the file is
    // kept in UTF-8 and the page reaches the view as Unicode text, so the
    // declaration never decodes anything.
    return QString::fromUtf8(file.readAll());
}

QList<std::pair<QString, QString>> NameReportValues(DataStore &store, const NameResult &row, const QStringList &hints)
{
    const FiveGrids grids = FiveGrids::FromText(row.grids);
    QList<std::pair<QString, QString>> values;

    for (const GridPlaceholder &g : kGrids)
        values.append({QString::fromUtf16(g.prefix) + u"shuzi"_s, grids.*g.number});
    QStringList elements;
    for (const GridPlaceholder &g : kGrids) {
        elements << NumberElement(grids.*g.number);
        values.append({QString::fromUtf16(g.prefix) + u"wuxing"_s, elements.last()});
    }

    for (const GridPlaceholder &g : kGrids) {
        // Numbers above the table (a long name's 总格) have no row: their
        // texts stay empty rather than borrowing another number's.
        const std::optional<Row> n81 = store.FindRow(View::N81, grids.*g.number);
        for (const QString &column : {u"yy"_s, u"jx"_s, u"as"_s, u"content"_s})
            values.append({QString::fromUtf16(g.prefix) + u"n81"_s + column, n81 ? n81->value(column) : QString()});
    }

    const QString key = elements[0] + elements[1] + elements[2];
    values.append({u"sancaipeizhi"_s, key});
    const std::optional<Row> sc = store.FindRow(View::Sc, key);
    const auto scValue = [&sc](const QString &column) { return sc ? sc->value(column) : QString(); };
    values.append({u"sancaiyy"_s, scValue(u"yy"_s)});
    values.append({u"sancaijixiong"_s, scValue(u"jx"_s)});
    values.append({u"sancaicontent"_s, scValue(u"content"_s)});
    for (const QString &column : {u"jcy"_s, u"jx1"_s, u"cgy"_s, u"jx2"_s, u"rjgx"_s, u"jx3"_s, u"xg"_s})
        values.append({u"sancai"_s + column, scValue(column)});

    // The row's own texts are plain text (a name may come from typed
    // characters); the table texts are the program's own and may carry markup.
    values.append({u"mingzi"_s, row.name.toHtmlEscaped()});
    values.append({u"hanziwuxing"_s, row.elements.toHtmlEscaped()});
    values.append({u"kangxibihua"_s, row.kangxi.toHtmlEscaped()});
    const int score = ToNumber(row.score);
    values.append({u"zongpingyijianyi"_s, VerdictText(score)});
    values.append({u"pingfen"_s, QString::number(score)});
    // Last, so that no later placeholder is looked for inside them.
    values.append({u"duyin"_s, row.pinyin.toHtmlEscaped()});
    QString hint;
    if (!hints.isEmpty()) {
        QStringList escaped;
        for (const QString &h : hints)
            escaped << h.toHtmlEscaped();
        hint = u"<div class=\"divh\">&nbsp;</div>\n"
               u"<table class=\"tablebgcolor\" width=\"96%\" cellspacing=\"1\" cellpadding=\"0\" border=\"0\">\n"
               u"  <tr class=\"tdbgcolor\"><td><div><span class=\"fontcolor3\">提示：</span>"_s +
               escaped.join(u"；"_s) + u"。</div></td></tr>\n</table>\n"_s;
    }
    values.append({u"tishi"_s, hint});
    return values;
}

QStringList NameHints(const NameChecker &checker, const QString &name, const QString &surname, bool male)
{
    const int surnameLength = surname.size() == 2 && name.startsWith(surname) ? 2 : 1;
    QStringList out;
    for (const NameFlag &f : checker.check(name, surnameLength, male))
        out << f.reason;
    return out;
}

QString NameReportPage(DataStore &store, const NameResult &row, const QStringList &hints)
{
    QString page = NameReportTemplate();
    // One after another over the whole page, so a placeholder word inside an
    // earlier value is replaced as well.
    for (const auto &[placeholder, value] : NameReportValues(store, row, hints))
        page.replace(placeholder, value, Qt::CaseSensitive);
    return page;
}

} // namespace qelvora
