// Playing the game as a player's finger does, read off the game's state line: closing what the
// first launch shows with the answers the interface descriptions give, tapping the start, and
// swiping cars out of the lot (the tutorial's cars its own way, others where they have room).

import { readFileSync } from 'node:fs';
import path from 'node:path';

import { repoRoot } from './paths.mjs';

const readJson = (file) => JSON.parse(readFileSync(path.join(repoRoot, file), 'utf8'));
const kPanels = readJson('assets/ui/game.json').panels;
const kTutorials = readJson('assets/levels/tutorials.json').tutorials;

// The button closing popup `name` for a player of `language`, by its object name; null when its
// description names none.
function answerOf(name, language) {
  const panel = kPanels.find((p) => p.name === name);
  const answer = panel?.answer;
  if (answer == null) return null;
  const button = typeof answer === 'string' ? answer : answer[language];
  return button.split('/').pop();
}

// Unit steps in window units (y down) for the directions the tutorials name.
const kSteps = { Right: [1, 0], Left: [-1, 0], Top: [0, -1], Bottom: [0, 1] };

// How long the way from a loaded page to a level in play may take: popups, the start, the pieces
// coming in, on a machine drawing few frames a second.
const kReachPatience = 90_000;

const carsStill = (state) => !state.carsOnScreen.some((car) => !car.leaving && car.moving);

// Closes the popups the game opens by itself and taps the start, until the level takes swipes;
// `language` answers the language popup.
export async function reachLevel(game, language) {
  const until = Date.now() + kReachPatience;
  while (Date.now() < until) {
    const state = await game.state();
    if (state.scene !== 'Game' || state.popups === undefined) {
      await game.page.waitForTimeout(300);  // the start-up logo, or the scene being built
      continue;
    }
    const popup = state.popups.find((p) => answerOf(p.name, language) !== null);
    if (popup) {
      const answer = answerOf(popup.name, language);
      const button = popup.buttons.find((b) => b.name === answer);
      if (button) {
        const [x, y, w, h] = button.windowRect;
        await game.tap([x + w / 2, y + h / 2]);
      }
      await game.page.waitForTimeout(600);
      continue;
    }
    if (state.StartStage) {
      // The start screen waits for a tap anywhere; its middle is clear of any banner.
      const [width, height] = state.screen.size.map((v) => v / state.screen.pixelsPerPoint);
      await game.tap([width / 2, height / 2]);
      await game.page.waitForTimeout(600);
      continue;
    }
    if (state.scene === 'Game' && state.carsOnScreen.some((car) => car.pressPoint && !car.leaving)) {
      return game.stateWhen('the pieces to settle', carsStill);
    }
    await game.page.waitForTimeout(300);
  }
  throw new Error(`no level took swipes within ${kReachPatience / 1000} s: ${JSON.stringify(await game.state())}`);
}

// A car that has room to go and that no interface covers, with the way to go; null when none.
function movableCar(state) {
  const [columns, rows] = state.level.size;
  const taken = new Set();
  const key = (x, y) => `${x},${y}`;
  for (const [x, y] of state.obstacleCells) taken.add(key(x, y));
  for (const car of state.carsOnScreen) {
    if (!car.leaving) for (const [x, y] of car.cells) taken.add(key(x, y));
  }
  const free = (x, y) => x < 0 || y < 0 || x >= columns || y >= rows || !taken.has(key(x, y));
  for (const car of state.carsOnScreen) {
    if (car.leaving || !car.pressPoint || car.underInterface) continue;
    const [x0, y0] = car.cells[0];
    const [x1, y1] = car.cells[car.cells.length - 1];
    const across = y0 === y1;
    if (across ? free(x1 + 1, y1) : free(x1, y1 + 1)) return { car, step: across ? [1, 0] : [0, 1] };
    if (across ? free(x0 - 1, y0) : free(x0, y0 - 1)) return { car, step: across ? [-1, 0] : [0, -1] };
  }
  return null;
}

// The car and way the running tutorial asks for, from the tutorial's own steps.
function tutorialCar(state) {
  const hand = state.tutorialPointer;
  if (hand == null) return null;
  const car = state.carsOnScreen.find((c) => c.index === hand.car);
  const tutorial = kTutorials.find((t) => t.level === state.CurrentLevelID);
  const step = tutorial?.steps.find((s) => s.carId === car?.placement);
  return car && step ? { car, step: kSteps[step.direction] } : null;
}

// How long a level with a tutorial may go without its hand before its cars are played freely
// (a tutorial already finished shows none).
const kHandPatience = 5_000;
// The most a level may take, swipes and waits together.
const kLevelPatience = 180_000;

// Swipes cars out of the lot by touch until the win shows; the state then.
export async function playToWin(game) {
  const until = Date.now() + kLevelPatience;
  let handSeen = Date.now();
  while (Date.now() < until) {
    let state = await game.stateWhen('the cars to come to rest', (s) => s.WinStage || carsStill(s));
    if (state.WinStage) return state;
    // During a tutorial only the car of its step takes a touch, and between steps its hand is away.
    if (state.tutorialPointer != null) handSeen = Date.now();
    const tutorial = kTutorials.some((t) => t.level === state.CurrentLevelID);
    const playFreely = state.tutorialPointer == null && (!tutorial || Date.now() - handSeen > kHandPatience);
    const pick = tutorialCar(state) ?? (playFreely ? movableCar(state) : null);
    if (pick == null) {
      await game.page.waitForTimeout(200);
      continue;
    }
    const before = JSON.stringify(pick.car.cells);
    await game.swipe(pick.car.pressPoint.window, pick.step);
    state = await game.stateWhen(`car ${pick.car.placement} to move`, (s) => {
      const now = s.carsOnScreen.find((c) => c.placement === pick.car.placement);
      return s.WinStage || now === undefined || now.leaving || JSON.stringify(now.cells) !== before;
    });
  }
  throw new Error(`no win within ${kLevelPatience / 1000} s: ${JSON.stringify(await game.state())}`);
}
