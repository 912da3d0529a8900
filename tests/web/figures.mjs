// The browser build's figures for bench/: its time to the first frame in headless Chromium (the
// best of a few fresh loads, in the portrait phone; a load in a fresh context compiles the wasm
// anew, as a first visit does) and the size a player downloads (zelbar.wasm, .js and .data, each
// compressed with gzip -9). Prints one JSON object in scripts/bench.sh's shape:
//
//   node tests/web/figures.mjs > build/release/bench-web.json

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { GamePage, launchBrowser } from './support/browser.mjs';
import { missingForBrowserTests, webDir } from './support/paths.mjs';
import { startServer } from './support/server.mjs';

const kLoads = 3;

const missing = missingForBrowserTests();
if (missing) {
  console.error(`figures.mjs: ${missing}`);
  process.exit(1);
}

const files = ['zelbar.wasm', 'zelbar.js', 'zelbar.data'];
let compressed = 0;
let raw = 0;
for (const file of files) {
  const bytes = readFileSync(path.join(webDir, file));
  raw += bytes.length;
  compressed += gzipSync(bytes, { level: 9 }).length;
}

const server = await startServer(webDir);
const browser = await launchBrowser();
let best = Infinity;
try {
  for (let i = 0; i < kLoads; ++i) {
    const game = await GamePage.open(browser, 'portrait', `${server.url}?seed=7`);
    best = Math.min(best, await game.page.evaluate(() => window.zelbar.firstFrameMs));
    await game.close();
  }
} finally {
  await browser.close();
  await server.stop();
}

console.log(JSON.stringify({
  'web/FirstFrame': { real_ns: best * 1e6 },
  'web/DownloadSize': { compressed_bytes: compressed, raw_bytes: raw },
}, null, 2));
