// Expected charts from lunar-javascript, an independent calendar library, for
// random birth moments 1900-2100 of both sexes. Run at test time:
//   node bazi_oracle.js LUNAR_JAVASCRIPT_DIR COUNT SEED OUTPUT_FILE
// One line per moment, tab-separated:
//   y m d h min sex(1 male, 0 female)
//   pillars | stem ten gods | hidden stems per branch | their ten gods
//   forward(1/0) | start "years months days hours" | start moment
//   luck pillars "干支/虚岁/year" x10 | previous and next 节 | a year and its pillar
// The luck start is the library's method 2: the minutes from birth to the
// 节, 4320 minutes (3 days) a year, 360 a month, 12 a day, 1 minute 2 hours.
'use strict';
const path = require('path');
const fs = require('fs');
const [dir, countText, seedText, outFile] = process.argv.slice(2);
const { Solar } = require(path.resolve(dir, 'index.js'));
const count = Number(countText || 10000);
let state = Number(seedText || 1) >>> 0;

// mulberry32: a small seeded generator, so that a run can be replayed.
function random() {
  state = (state + 0x6D2B79F5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (n) => Math.floor(random() * n);
const two = (n) => String(n).padStart(2, '0');
const stamp = (s) => `${s.getYear()}-${two(s.getMonth())}-${two(s.getDay())} ${two(s.getHour())}:${two(s.getMinute())}:${two(s.getSecond())}`;

const first = Solar.fromYmd(1900, 1, 1);
const days = Solar.fromYmd(2100, 12, 31).subtract(first) + 1;
const out = [];
for (let i = 0; i < count; ++i) {
  const day = first.next(pick(days));
  const solar = Solar.fromYmdHms(day.getYear(), day.getMonth(), day.getDay(), pick(24), pick(60), 0);
  const sex = i % 2 === 0 ? 1 : 0;
  const lunar = solar.getLunar();
  const ec = lunar.getEightChar();
  ec.setSect(1); // from 23:00 the day pillar is the next day's
  const pillars = [ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime()];
  const gods = [ec.getYearShiShenGan(), ec.getMonthShiShenGan(), ec.getDayShiShenGan(), ec.getTimeShiShenGan()];
  const hidden = [ec.getYearHideGan(), ec.getMonthHideGan(), ec.getDayHideGan(), ec.getTimeHideGan()];
  const hiddenGods = [ec.getYearShiShenZhi(), ec.getMonthShiShenZhi(), ec.getDayShiShenZhi(), ec.getTimeShiShenZhi()];
  const yun = ec.getYun(sex, 2);
  const luck = yun.getDaYun(11).slice(1).map((d) => `${d.getGanZhi()}/${d.getStartAge()}/${d.getStartYear()}`);
  const year = 1900 + pick(201);
  const yearDay = Solar.fromYmd(year, 1 + pick(12), 1 + pick(28));
  out.push([
    solar.getYear(), solar.getMonth(), solar.getDay(), solar.getHour(), solar.getMinute(), sex,
    pillars.join(' '), gods.join(' '), hidden.map((h) => h.join('')).join(' '),
    hiddenGods.map((g) => g.join(',')).join(' '),
    yun.isForward() ? 1 : 0,
    [yun.getStartYear(), yun.getStartMonth(), yun.getStartDay(), yun.getStartHour()].join(' '),
    stamp(yun.getStartSolar()), luck.join(' '),
    stamp(lunar.getPrevJie().getSolar()), stamp(lunar.getNextJie().getSolar()),
    `${yearDay.getYear()}-${yearDay.getMonth()}-${yearDay.getDay()} ${yearDay.getLunar().getYearInGanZhiExact()}`,
  ].join('\t'));
}
fs.writeFileSync(outFile, out.join('\n') + '\n');
