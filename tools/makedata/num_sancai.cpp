// Table sc, the three talents: one row per element triple 天格 人格 地格.
//
// Naming lore reads a triple through its pairs, always from the person's side
// (人格 is the self):
//   基础运 (jx1)   人格 with 地格: home, health, the ground one stands on;
//   成功运 (jx2)   天格 with 人格: elders, superiors, the way up;
//   人际关系 (jx3) 天格 with 地格: the elders' side with the juniors' side,
//                  with the self between them.
// What the other grid does to the self decides the verdict of a pair:
//   it produces the self (生入)  大吉     the self produces it (生出)  半吉
//   the same element (比和)      吉       the self controls it (克出)  凶
//   it controls the self (克入)  大凶
// For 天格 and 地格 the direction matters less: 相生 and 比和 吉, 相克 凶.
//
// The overall verdict jx of the traditional three-talents table:
//   both 成功运 and 基础运 sound (生 or 比和)      吉
//     except a self that feeds both sides        平 (drained on both sides)
//   成功运 controlled, 基础运 sound              平 (slow start, firm ground)
//   基础运 controlled by the self, 成功运 sound  平
//   基础运 controlling the self, 成功运 sound    凶 (the ground gives way)
//   both controlled                              凶
// and the three excesses naming lore warns of, 金金金 (too hard), 火火火 (burns
// out) and 水水水 (floods, no banks), 平; 木木木 and 土土土 stay 吉.
//
// The score reads jx1..jx3 by substring, so each verdict is one plain word and
// none holds both 吉 and 平: the three-talents score of every 吉 row (95..100)
// then stays above every 平 row (75..92), and that above every 凶 row (60..72).
#include "num_sancai.h"

#include "core/numerology/chartable.h"

#include <array>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

// Element indexes as ElementNames(): 金 0, 木 1, 水 2, 火 3, 土 4.
constexpr std::array<int, 5> kProduces{2, 3, 1, 4, 0}; // 金生水 木生火 水生木 火生土 土生金
constexpr std::array<int, 5> kControls{1, 4, 3, 0, 2}; // 金克木 木克土 水克火 火克金 土克水

// What another grid does to the self.
enum class Flow { Into, Same, Out, ControlOut, ControlIn };

Flow flowTo(int other, int self)
{
    if (other == self)
        return Flow::Same;
    if (kProduces[other] == self)
        return Flow::Into;
    if (kProduces[self] == other)
        return Flow::Out;
    if (kControls[self] == other)
        return Flow::ControlOut;
    return Flow::ControlIn;
}

bool sound(Flow f)
{
    return f == Flow::Into || f == Flow::Same || f == Flow::Out;
}

QString element(int e)
{
    return ElementNames()[e];
}

// "天格金生人格水", "人格与地格同属木", "地格火克人格金" …
QString pairPhrase(const QString &gridA, int a, const QString &gridB, int b)
{
    if (a == b)
        return u"%1与%2同属%3"_s.arg(gridA, gridB, element(a));
    if (kProduces[a] == b)
        return gridA + element(a) + u'生' + gridB + element(b);
    if (kProduces[b] == a)
        return gridB + element(b) + u'生' + gridA + element(a);
    if (kControls[a] == b)
        return gridA + element(a) + u'克' + gridB + element(b);
    return gridB + element(b) + u'克' + gridA + element(a);
}

QString personalVerdict(Flow f)
{
    switch (f) {
    case Flow::Into:
        return u"大吉"_s;
    case Flow::Same:
        return u"吉"_s;
    case Flow::Out:
        return u"半吉"_s;
    case Flow::ControlOut:
        return u"凶"_s;
    case Flow::ControlIn:
        return u"大凶"_s;
    }
    return {};
}

QString overallVerdict(int tian, int ren, int di)
{
    if (tian == ren && ren == di) {
        // 金, 水 and 火 in excess; 木 and 土 bear their own kind.
        return ren == 1 || ren == 4 ? u"吉"_s : u"平"_s;
    }
    const Flow success = flowTo(tian, ren);
    const Flow base = flowTo(di, ren);
    if (sound(success) && sound(base))
        return success == Flow::Out && base == Flow::Out ? u"平"_s : u"吉"_s;
    if (sound(base))
        return u"平"_s;
    if (sound(success))
        return base == Flow::ControlOut ? u"平"_s : u"凶"_s;
    return u"凶"_s;
}

QString title(int tian, int ren, int di)
{
    static const QStringList excess{u"刚上加刚，过犹不及"_s, {}, u"水势泛滥，漂泊无定"_s, u"火势过旺，急进难久"_s, {}};
    if (tian == ren && ren == di && !excess[ren].isEmpty())
        return excess[ren];
    static const QStringList up{u"上承扶助"_s, u"上下同心"_s, u"勤勉向上"_s, u"锋芒犯上"_s, u"上压难伸"_s};
    static const QStringList ground{u"根基稳固"_s, u"根基平稳"_s, u"劳心护基"_s, u"根基不牢"_s, u"根基受制"_s};
    return up[int(flowTo(tian, ren))] + u'，' + ground[int(flowTo(di, ren))];
}

QString content(int tian, int ren, int di, const QString &jx)
{
    static const QStringList up{
        u"上方的助力自然流向本人"_s, u"本人与长辈、上司步调一致"_s, u"本人把许多精力用于向上奉献"_s,
        u"本人不甘受上方约束"_s,     u"本人承受着来自上方的压力"_s,
    };
    static const QStringList ground{
        u"家庭与环境给予本人有力的支撑"_s, u"本人与家庭环境气息相合"_s,   u"本人常为家庭与环境付出心力"_s,
        u"本人对家庭与环境约束过多"_s,     u"家庭与环境反过来牵制本人"_s,
    };
    const Flow success = flowTo(tian, ren);
    const Flow base = flowTo(di, ren);
    QString text = pairPhrase(u"天格"_s, tian, u"人格"_s, ren) + u'，' + up[int(success)] + u'；' +
                   pairPhrase(u"人格"_s, ren, u"地格"_s, di) + u'，' + ground[int(base)] + u"。"_s;

    if (tian == ren && ren == di) {
        static const QStringList same{
            u"三格皆金，刚上加刚，意志虽坚却过于锋利，容易与人硬碰硬而受挫；宜以柔克刚，多些收敛与变通。"_s,
            u"三格皆木，如林木成荫、同气相扶，成长稳健，家庭和睦，是安稳向上的配置。"_s,
            u"三格皆水，聪明灵动，但水多而无岸，容易漂泊不定、缺乏恒心；宜早定方向，稳住根基。"_s,
            u"三格皆火，热情与干劲十足，但火势过旺，容易急躁冒进，一时成功却难以持久；宜沉稳节制。"_s,
            u"三格皆土，厚实稳重，根基牢靠，为人可信，只是变化较少，宜在稳中求进。"_s,
        };
        return text + same[ren];
    }
    if (jx == u"吉")
        return text + u"人格与上下两格或相生、或比和，气息流通顺畅，是较为理想的三才配置：做事多能按部就班地推进，"
                      u"身心安泰，家庭和睦。"_s;
    if (jx == u"平") {
        if (sound(success) && sound(base))
            return text + u"本人同时生扶天格与地格，对上对下都在付出，关系虽融洽，自己却容易劳累；"
                          u"宜量力而行，留些精力给自己。"_s;
        if (sound(base))
            return text + u"根基尚稳而向上之路多阻，属先难后易之局：守住基础、耐心积累，仍可逐步有成。"_s;
        return text + u"向上发展虽然有利，根基却不够牢靠，容易因急于求成或疏于经营而出现波折；"
                      u"宜重视家庭与身体，稳扎稳打。"_s;
    }
    if (sound(success))
        return text + u"虽有向上的机会，但根基反受克制，环境多变，易有意外变动与健康隐患；宜谨慎行事，"
                      u"多作防范。"_s;
    return text + u"上下两方面都有相克，内外难以协调，一生劳心费力；宜修身养性、广结善缘，"
                  u"以耐心化解不顺。"_s;
}

QString foundation(int ren, int di)
{
    static const QStringList texts{
        u"%1，根基得到源源不断的滋养：家庭与生活环境安定，身心健康，做事有所依靠，基础运稳固。"_s,
        u"%1，两格气息一致：生活安稳，家中和睦，基础运平稳可靠；只是变化较少，宜主动求新。"_s,
        u"%1，本人常为家庭和身边的人付出：根基虽能保持，自身精力却消耗较多，宜注意劳逸结合。"_s,
        u"%1，本人对家庭与下属约束较多：根基不够稳固，容易出现变动或不和，宜多些包容，稳扎稳打。"_s,
        u"%1，根基反过来克制本人：生活环境多变，易有意外变故与身体隐患，宜谨慎行事，注意健康。"_s,
    };
    return texts[int(flowTo(di, ren))].arg(pairPhrase(u"人格"_s, ren, u"地格"_s, di));
}

QString success(int tian, int ren)
{
    static const QStringList texts{
        u"%1，容易得到长辈与上司的提携：目标明确，努力多能得到回报，成功运顺利。"_s,
        u"%1，与上方同声相应：能在前辈与团队的支持下稳步发展，成功运良好。"_s,
        u"%1，肯为理想与上级付出：凭自身的勤奋可以有所成就，只是成功来得较慢、较辛苦。"_s,
        u"%1，进取心强而不甘受制：容易与上司、长辈发生冲突，成功之路多有阻碍，宜学会配合。"_s,
        u"%1，常受外界与上方的压制：才能难以施展，成功运受阻，宜耐心等待时机，借助他人之力。"_s,
    };
    return texts[int(flowTo(tian, ren))].arg(pairPhrase(u"天格"_s, tian, u"人格"_s, ren));
}

QString relationsText(int tian, int di)
{
    const QString phrase = pairPhrase(u"天格"_s, tian, u"地格"_s, di);
    if (tian == di)
        return phrase + u"，上下气息相通：待人处事容易被接纳，与朋友、同事相处和睦。"_s;
    if (kProduces[tian] == di)
        return phrase + u"，长辈一方照应晚辈与下属一方：本人处在其间左右逢源，人际关系融洽。"_s;
    if (kProduces[di] == tian)
        return phrase + u"，晚辈与下属一方敬重长辈一方：上下有序，本人在各方之间容易得到好感与信任。"_s;
    if (kControls[tian] == di)
        return phrase + u"，长辈一方对晚辈一方压制较多：本人常夹在中间协调，人际关系易生摩擦，宜以和为贵。"_s;
    return phrase + u"，晚辈一方与长辈一方互不相让：上下之间易起冲突，本人身边多有是非，宜谨言慎行。"_s;
}

QString relationsVerdict(int tian, int di)
{
    return tian == di || kProduces[tian] == di || kProduces[di] == tian ? u"吉"_s : u"凶"_s;
}

QString character(int tian, int ren, int di)
{
    static const QStringList nature{
        u"人格属金，性格刚毅果断，重义气、讲原则，做事干脆利落；但有时过于刚直，不易变通，说话直接容易得罪人。"_s,
        u"人格属木，性格温和正直，富有同情心与上进心，做事有条理，重视成长与积累；但有时固执己见，遇到阻力不肯转弯。"_s,
        u"人格属水，性格聪颖灵活，善于思考与应变，交际能力强，适应环境快；但情绪起伏较大，有时想法多而定力不足。"_s,
        u"人格属火，性格热情开朗，积极主动，富有感染力和行动力；但性子较急，容易冲动，有时虎头蛇尾。"_s,
        u"人格属土，性格稳重厚道，诚实守信，做事踏实有耐心，值得托付；但有时过于保守，行动偏慢，不善表达。"_s,
    };
    static const QStringList toward{
        u"受长辈照顾较多，待人处事多一分从容与自信"_s,           u"与长辈、上司想法相近，性情中多一分随和"_s,
        u"对上尽心尽力，责任感强，却也容易把压力留给自己"_s,     u"不甘居于人下，好胜心强，有时锋芒太露"_s,
        u"常感来自上方的压力，外表克制而内心紧张，宜学会舒缓"_s,
    };
    static const QStringList within{
        u"内心安定，遇事沉得住气。"_s,         u"内外一致，为人坦率。"_s,         u"乐于照顾他人，有时却忽略了自己。"_s,
        u"对身边的人要求较高，宜多些体谅。"_s, u"内心常有顾虑，容易多思多虑。"_s,
    };
    return nature[ren] + u"此外，"_s + toward[int(flowTo(tian, ren))] + u'；' + within[int(flowTo(di, ren))];
}

} // namespace

QList<QStringList> ThreeTalentRows()
{
    QList<QStringList> rows;
    for (int tian = 0; tian < 5; ++tian)
        for (int ren = 0; ren < 5; ++ren)
            for (int di = 0; di < 5; ++di) {
                const QString jx = overallVerdict(tian, ren, di);
                rows.append({element(tian) + element(ren) + element(di), title(tian, ren, di), jx,
                             content(tian, ren, di, jx), foundation(ren, di), personalVerdict(flowTo(di, ren)),
                             success(tian, ren), personalVerdict(flowTo(tian, ren)), relationsText(tian, di),
                             relationsVerdict(tian, di), character(tian, ren, di)});
            }
    return rows;
}

} // namespace qelvora::makedata
