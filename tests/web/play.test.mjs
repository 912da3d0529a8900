// The browser build as a phone's player meets it, in a portrait and a landscape viewport: the
// page loads, level 1 is played to its win by touch, the progress outlives a reload (IndexedDB),
// and the game's own settings switch it to Persian, which it then draws. Screenshots of the win
// and of the Persian screen go to docs/screenshots/.

import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { GamePage, kViewports, launchBrowser } from './support/browser.mjs';
import { missingForBrowserTests, screenshotDir, webDir } from './support/paths.mjs';
import { playToWin, reachLevel } from './support/play.mjs';
import { startServer } from './support/server.mjs';

const missing = missingForBrowserTests();
if (missing && process.env.CI === 'true') {
  throw new Error(`the browser tests cannot run: ${missing}`);
}

const kPersian = /[\u0600-\u06ff]/;

// A test's failure with what the page printed, which is where a fault of the build shows; a
// script that threw on the page fails the test too.
const withPageLog = (getGame, body) => async () => {
  try {
    await body();
    assert.deepEqual(getGame()?.pageErrors ?? [], [], 'the page threw');
  } catch (error) {
    const log = getGame()?.console.slice(-40).join('\n');
    if (log) error.message += `\nthe page's last console lines:\n${log}`;
    throw error;
  }
};

for (const viewportName of Object.keys(kViewports)) {
  describe(`the game in a ${viewportName} phone`, { skip: missing || false }, () => {
    let server;
    let browser;
    let game;
    before(async () => {
      server = await startServer(webDir);
      browser = await launchBrowser();
    });
    after(async () => {
      await browser?.close();
      await server?.stop();
    });
    const shot = (name) => game.screenshot(path.join(screenshotDir, `web-${name}-${viewportName}.png`));

    test('loads and shows its first frame', withPageLog(() => game, async () => {
      game = await GamePage.open(browser, viewportName, `${server.url}?seed=7`);
      const firstFrameMs = await game.page.evaluate(() => window.zelbar.firstFrameMs);
      assert.ok(firstFrameMs > 0, `firstFrameMs is ${firstFrameMs}`);
      // A start-up logo comes first; the game's screen is measured once its scene is there.
      const state = await game.stateWhen('the game scene', (s) => s.scene === 'Game' && s.screen !== undefined);
      const { width, height } = kViewports[viewportName].viewport;
      // The canvas fills the page, drawn at the screen's own pixels.
      assert.equal(state.screen.pixelsPerPoint, 3);
      assert.deepEqual(state.screen.size, [width * 3, height * 3]);
    }));

    let won;
    test('plays level 1 to its win by touch', withPageLog(() => game, async () => {
      const level = await reachLevel(game, 'en');
      won = await playToWin(game);
      assert.ok(won.open.includes('WinPanel/Canvas'), `open: ${won.open}`);
      // The win's coins are paid as they fly in, after the panel shows.
      await game.stateWhen('the win\'s coins', (s) => s.coins > level.coins);
      await game.page.waitForTimeout(2500);  // the last coins land and the counter catches up
      won = await game.state();
      await shot('win');
      assert.equal(level.CurrentLevelID, won.CurrentLevelID - 1);
    }));

    test('keeps the progress across a reload', withPageLog(() => game, async () => {
      await game.page.evaluate(() => window.zelbar.saved());
      await game.reload();
      const state = await reachLevel(game, 'en');
      assert.equal(state.CurrentLevelID, won.CurrentLevelID);
      assert.equal(state.coins, won.coins);
    }));

    test('switches to Persian through its settings and draws it', withPageLog(() => game, async () => {
      let state = await game.state();
      assert.doesNotMatch(state.levelText, kPersian);
      await game.tapButton('SettingButtonClick', state);
      state = await game.stateWhen('the settings drawer', (s) => s.buttons.some((b) => b.name === 'LanguageButton'));
      await game.page.waitForTimeout(500);  // the drawer slides open
      await game.tapButton('LanguageButton');
      state = await game.stateWhen('the language popup', (s) => s.open.includes('PopUpLanguage'));
      await game.page.waitForTimeout(500);
      await game.tapButton('onFaClick');
      state = await game.stateWhen('the game in Persian', (s) => s.scene === 'Game' && kPersian.test(s.levelText ?? ''));
      state = await reachLevel(game, 'fa');
      await game.page.waitForTimeout(1000);
      await shot('fa');
      assert.equal(state.CurrentLevelID, won.CurrentLevelID);
    }));
  });
}
