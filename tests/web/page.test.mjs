// The web build played in a real browser as a phone: boot to level 1, a tap starts the race,
// a finger playing the winning plan runs it to the results screen, a finger held into an
// obstacle runs again on a new press, a skin choice outlives a reload, and the game starts
// again with the network off. Screenshots go to build/web-test/.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, mkdirSync } from 'node:fs';
import path from 'node:path';

import { decodePng } from './png.mjs';
import { openPhone, PHONE, root } from './phone.mjs';

const shots = path.join(root, 'build', 'web-test');
// Where the finger goes on the course, away from the buttons; and the skin button's centre.
const COURSE = [540, 900];
const SKIN_BUTTON = [720, 160];
const STAMPED = (text) => new RegExp(`^\\d+\\.\\d{3} ${text}$`);

let phone;

before(async () => {
  mkdirSync(shots, { recursive: true });
  phone = await openPhone();
});

after(async () => {
  await phone?.close();
});

// A screenshot should show the game: the phone's size, bars above and below the portrait frame,
// and a frame of many colours, none of which covers most of it.
function checkShot(file) {
  const shot = decodePng(readFileSync(file));
  assert.equal(shot.width, PHONE.width * PHONE.scale);
  assert.equal(shot.height, PHONE.height * PHONE.scale);
  const at = (x, y) => {
    const i = (y * shot.width + x) * shot.channels;
    return [shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2]];
  };
  const bar = at(shot.width / 2, 2);
  assert.deepEqual(at(3, 5), bar, 'the bar above the frame is one colour');
  assert.ok(bar.every((channel) => channel < 40), `the bars are dark, not ${bar}`);
  const counts = new Map();
  let total = 0;
  for (let y = shot.height * 0.2; y < shot.height * 0.8; y += 4) {
    for (let x = 0; x < shot.width; x += 4) {
      const key = at(x, Math.floor(y)).map((channel) => channel >> 4).join(',');
      counts.set(key, (counts.get(key) || 0) + 1);
      ++total;
    }
  }
  assert.ok(counts.size >= 40, `the frame shows only ${counts.size} colours`);
  const largest = Math.max(...counts.values());
  assert.ok(largest < total * 0.6, 'one colour covers most of the frame');
}

// The bot's winning plan for a level: the start tap, then each press and release, in game
// seconds from the level's load, as the headless program plays it.
function readPlan(level) {
  const text = readFileSync(path.join(root, 'tests', 'fixtures', 'win', `level${level}.input`), 'utf8');
  return text.split('\n').filter((line) => /^\d/.test(line)).map((line) => {
    const [time, action, x, y] = line.trim().split(/\s+/);
    return { time: Number(time), press: action === 'press', at: [Number(x), Number(y)] };
  });
}

// Plays a plan with the finger, each touch when the game's clock reaches its time: a test that
// pressed by the wall clock would run late under load and lose the race to the rivals.
// Returns how late each touch came, in game seconds.
async function play(plan, loadedAt) {
  const late = [];
  for (const step of plan) {
    const at = loadedAt + step.time;
    await phone.page.waitForFunction((time) => Module.gameTime >= time, at,
      { polling: 'raf', timeout: 120000 });
    if (step.press) await phone.press(...step.at);
    else await phone.release();
    late.push(Number(((await phone.page.evaluate(() => Module.gameTime)) - at).toFixed(3)));
  }
  return late;
}

test('the boot scene goes on to level 1 and a tap starts the race', async () => {
  const loaded = await phone.load();
  assert.ok(phone.lines.some((line) => STAMPED('scene 0 loaded').test(line)));
  assert.ok(loaded.time >= 1.5, `level 1 came at ${loaded.time} s, before the boot scene's 1.5 s`);
  await phone.screenshot(path.join(shots, 'boot.png'));
  checkShot(path.join(shots, 'boot.png'));
  const from = phone.lines.length;
  await phone.tap(...COURSE);
  await phone.waitForLine(/ event TapToStartPrueba\.iniciarCarrera$/, { from });
});

test('a finger playing the winning plan runs the course to the results screen', async (t) => {
  const loaded = await phone.reload();
  const from = phone.lines.length;
  const late = await play(readPlan(1), loaded.time);
  t.diagnostic(`touches late by ${late.join(', ')} s of game time`);
  const context = () => `touches late by ${late.join(', ')} s; the last lines:\n` +
    phone.lines.slice(-15).join('\n');
  assert.ok(phone.lines.slice(from).some((line) => STAMPED('El valor de correr es: True').test(line)),
    `the finger never made the runner run; ${context()}`);
  // Money along the course is only collected by a runner that moves forward.
  const money = await phone.waitForLine(STAMPED('Dinero recogido'), { from });
  assert.ok(money.time > loaded.time + 1.0);
  const end = await phone.waitForLine(
    / event (Piscina\.terminoNivel|EnemigosPrueba\.llegoAlaMeta True)$/, { from, timeout: 120000 });
  assert.match(end.line, /terminoNivel$/, `a rival won the race; ${context()}`);
  assert.ok(!phone.lines.slice(from).some((line) => / event JugadorPrueba\.golpeObstaculo$/.test(line)),
    `the runner was knocked down on a winning plan; ${context()}`);
  // The results screen's unlock bar has grown once it reports whether the next carry is won.
  await phone.waitForLine(STAMPED('(True|False)'), { from: end.index });
  await phone.screenshot(path.join(shots, 'results.png'));
  checkShot(path.join(shots, 'results.png'));
});

test('a finger held through the course is knocked down, lifted and pressed runs again', async () => {
  // A finger that taps to start and then holds from 2.5 s meets an obstacle.
  const loaded = await phone.reload();
  const from = phone.lines.length;
  await play([
    { time: 0.3, press: true, at: COURSE }, { time: 0.4, press: false },
    { time: 2.5, press: true, at: COURSE },
  ], loaded.time);
  await phone.waitForLine(STAMPED('El valor de correr es: True'), { from });
  await phone.screenshot(path.join(shots, 'race.png'));
  checkShot(path.join(shots, 'race.png'));
  const hit = await phone.waitForLine(/ event JugadorPrueba\.golpeObstaculo$/, { from, timeout: 120000 });
  await phone.release();
  // The couple is back on its feet two seconds of game time after the fall.
  await phone.page.waitForFunction((time) => Module.gameTime >= time, hit.time + 2.2,
    { polling: 'raf', timeout: 60000 });
  const again = phone.lines.length;
  await phone.press(...COURSE);
  await phone.waitForLine(STAMPED('El valor de correr es: True'), { from: again });
  await phone.release();
});

test('a skin chosen before a reload is still chosen after it', async () => {
  await phone.reload();
  const pick = async () => {
    const from = phone.lines.length;
    const saved = await phone.page.evaluate(() => Module.copiesToIndexedDB);
    await phone.tap(...SKIN_BUTTON);
    const event = await phone.waitForLine(/ event SkinsEsposas\.skinActualizada$/, { from });
    const chosen = await phone.waitForLine(STAMPED('[0-2]'), { from: event.index });
    // The choice is only safe once it is in IndexedDB.
    await phone.page.waitForFunction((before) => Module.copiesToIndexedDB > before, saved,
      { timeout: 10000 });
    return Number(chosen.line.split(' ')[1]);
  };
  const first = await pick();
  await phone.reload();
  assert.equal(await pick(), (first + 1) % 3, 'the skin after the reload follows the stored one');
});

test('with the network off a reload still starts the game', async () => {
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 30000 });
  await phone.context.setOffline(true);
  try {
    const loaded = await phone.reload();
    assert.ok(loaded.time >= 1.5);
  } finally {
    await phone.context.setOffline(false);
  }
});

test('the page logged no errors', () => {
  assert.deepEqual(phone.errors, []);
});
