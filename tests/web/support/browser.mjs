// Debian's Chromium, headless, through playwright-core, with the game's page open in a phone's
// viewport; and the fingers and eyes of a test: taps and swipes as real touch events (the
// DevTools protocol's, which reach the page as a phone's touches do), the game's state line, and
// waits on it.

import { chromium } from 'playwright-core';

import { chromiumPath } from './paths.mjs';

export const kViewports = {
  portrait: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  landscape: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
};

// How long the page may take to show its first frame: the build compiles and WebGL2 runs on
// the CPU (SwiftShader), on a machine other builds share.
const kLoadPatience = 120_000;
// How long a wait on the game's state may take at most; each ends as soon as the state shows
// what it waits for.
const kPatience = 30_000;

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: [
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      // WebGL2 without a GPU.
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      // A phone plays nothing before a touch; the tests let sound start so its path runs too.
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
}

export class GamePage {
  static async open(browser, viewportName, url) {
    const context = await browser.newContext(kViewports[viewportName]);
    const page = await context.newPage();
    const game = new GamePage(context, page, await context.newCDPSession(page));
    page.on('console', (message) => game.note(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => {
      game.pageErrors.push(error.message);
      game.note(`page error: ${error.message}`);
    });
    await game.load(url);
    return game;
  }

  constructor(context, page, cdp) {
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.console = [];
    this.pageErrors = [];  // scripts that threw on the page, the game's own among them
  }

  // The page's console, its latest lines only.
  note(line) {
    this.console.push(line);
    if (this.console.length > 200) this.console.shift();
  }

  async load(url) {
    await this.page.goto(url);
    await this.waitForReady();
  }

  async reload() {
    await this.page.reload();
    await this.waitForReady();
  }

  async waitForReady() {
    await this.page.waitForFunction(() => window.zelbar?.ready === true, null, { timeout: kLoadPatience });
  }

  close() {
    return this.context.close();
  }

  state() {
    return this.page.evaluate(() => window.zelbar.state());
  }

  // The newest state for which `predicate` holds; throws, naming `what`, when none came in time.
  async stateWhen(what, predicate, patience = kPatience) {
    const until = Date.now() + patience;
    let state = await this.state();
    while (!predicate(state)) {
      if (Date.now() > until) {
        throw new Error(`waited ${patience / 1000} s for ${what}; the last state: ${JSON.stringify(state)}`);
      }
      await this.page.waitForTimeout(100);
      state = await this.state();
    }
    return state;
  }

  // The canvas's top-left corner on the page: the state line's window points are from there.
  canvasOrigin() {
    return this.page.evaluate(() => {
      const rect = document.getElementById('canvas').getBoundingClientRect();
      return { x: rect.left, y: rect.top };
    });
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(({ x, y }) => ({ x, y, radiusX: 4, radiusY: 4, force: 1, id: 0 })),
    });
  }

  // Resolves once the page has drawn `count` more frames. Software WebGL draws few a second, so
  // a finger's steps wait for frames rather than for milliseconds: the game sees each step.
  frames(count) {
    return this.page.evaluate(
      (n) => new Promise((resolve) => {
        const step = () => (n-- > 0 ? requestAnimationFrame(step) : resolve());
        step();
      }),
      count);
  }

  // A finger down and up at a window point of the game's, a few frames apart.
  async tap(point) {
    const origin = await this.canvasOrigin();
    const at = { x: origin.x + point[0], y: origin.y + point[1] };
    await this.touch('touchStart', [at]);
    await this.frames(2);
    await this.touch('touchEnd', []);
    await this.frames(2);
  }

  // A finger from a window point of the game's, `distance` CSS pixels along `step` (a unit step,
  // y down), moving over several frames as a real swipe does.
  async swipe(point, step, distance = 90) {
    const origin = await this.canvasOrigin();
    const from = { x: origin.x + point[0], y: origin.y + point[1] };
    await this.touch('touchStart', [from]);
    const moves = 6;
    for (let i = 1; i <= moves; ++i) {
      await this.frames(1);
      const along = (distance * i) / moves;
      await this.touch('touchMove', [{ x: from.x + step[0] * along, y: from.y + step[1] * along }]);
    }
    await this.frames(1);
    await this.touch('touchEnd', []);
    await this.frames(1);
  }

  // Taps the shown button `name` in its middle; throws when it is not shown.
  async tapButton(name, state) {
    const button = (state ?? (await this.state())).buttons.find((b) => b.name === name);
    if (!button) throw new Error(`the button ${name} is not shown`);
    const [x, y, w, h] = button.windowRect;
    await this.tap([x + w / 2, y + h / 2]);
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file, scale: 'css' });
  }
}
