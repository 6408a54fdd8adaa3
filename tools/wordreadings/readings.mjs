// Fills the 读音 column of a curated table of words or people's names with
// each entry's reading in context, as pinyin-pro reads the whole word:
// syllables joined by one space, lowercase, tone number after each syllable
// (5 = neutral tone), ü written v ("di4 yu4", "ke2 sou5", "lv4 shi1").
//
//   node tools/wordreadings/readings.mjs data/curated/谐音词语.tsv
//   node tools/wordreadings/readings.mjs data/curated/谐音人物.tsv
//   node tools/wordreadings/readings.mjs --check FILE   (lists rows that differ)
//
// A reading already in the file is kept: readings set by hand (a surname's
// reading, a word pinyin-pro reads wrongly) stay. The key column is 词, or
// 姓名 for people, whose first characters are read as a surname (单 shàn).
// Only the packages under data/node_modules are read.
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', '..', 'data', 'package.json'));
const { pinyin, addDict } = require('pinyin-pro');
addDict(require('@pinyin-pro/data/complete'));

export function reading(text, surname) {
    const syllables = pinyin(text, {
        toneType: 'num',
        v: true,
        type: 'array',
        surname: surname ? 'head' : 'off',
        // 一 and 不 as spoken (一群 yì qún, 不要 bú yào): what a child hears.
        toneSandhi: true,
    });
    if (syllables.length !== [...text].length)
        return '';
    const out = [];
    for (const s of syllables) {
        const m = /^([a-z]+)([0-4])$/.exec(s);
        if (!m)
            return '';
        out.push(m[1] + (m[2] === '0' ? '5' : m[2]));
    }
    return out.join(' ');
}

function main(args) {
    const check = args[0] === '--check';
    const file = check ? args[1] : args[0];
    if (!file) {
        console.error('usage: readings.mjs [--check] FILE.tsv');
        process.exit(2);
    }
    const lines = readFileSync(file, 'utf8').split('\n');
    let header = null;
    let keyCol = -1, readingCol = -1, people = false, filled = 0, missing = 0, differ = 0;
    for (let i = 0; i < lines.length; ++i) {
        const line = lines[i];
        if (line === '' || line.startsWith('#'))
            continue;
        const cells = line.split('\t');
        if (!header) {
            header = cells;
            people = header.includes('姓名');
            keyCol = header.indexOf(people ? '姓名' : '词');
            readingCol = header.indexOf('读音');
            if (keyCol < 0 || readingCol < 0) {
                console.error(`${file}: header needs 词 (or 姓名) and 读音`);
                process.exit(1);
            }
            continue;
        }
        while (cells.length < header.length)
            cells.push('');
        const r = reading(cells[keyCol], people);
        if (check) {
            if (cells[readingCol] !== r) {
                ++differ;
                console.log(`${file}:${i + 1}\t${cells[keyCol]}\tfile: ${cells[readingCol]}\tpinyin-pro: ${r}`);
            }
            continue;
        }
        if (cells[readingCol] === '') {
            if (r === '') {
                ++missing;
                console.error(`${file}:${i + 1}: no reading for ${cells[keyCol]}`);
            } else {
                cells[readingCol] = r;
                ++filled;
            }
        }
        lines[i] = cells.join('\t');
    }
    if (check) {
        console.log(`${differ} rows differ`);
        return;
    }
    writeFileSync(file, lines.join('\n'));
    console.log(`${file}: ${filled} readings filled, ${missing} without reading`);
    if (missing)
        process.exit(1);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url))
    main(process.argv.slice(2));
