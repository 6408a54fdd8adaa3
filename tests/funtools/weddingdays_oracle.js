// Writes the days of 1901-2099 that the almanac of the lunar-javascript
// package marks 宜嫁娶, one "y-m-d" a line, to the file named by the first
// argument. The wedding-day test compares the program's days with them.
'use strict';
const fs = require('fs');
const { Solar } = require('lunar-javascript');

const out = [];
for (let y = 1901; y <= 2099; y++) {
    for (let m = 1; m <= 12; m++) {
        const days = new Date(Date.UTC(y, m, 0)).getUTCDate();
        for (let d = 1; d <= days; d++) {
            if (Solar.fromYmd(y, m, d).getLunar().getDayYi().includes('嫁娶'))
                out.push(`${y}-${m}-${d}`);
        }
    }
}
fs.writeFileSync(process.argv[2], out.join('\n') + '\n');
