// The web build played in a real browser as a phone: boot to level 1, a tap starts the race,
// a held finger runs it to the results screen, a skin choice outlives a reload, and the game
// starts again with the network off. Screenshots go to build/web-test/.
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

// Holds the finger down until the runner answers that it runs (after a knock-down it only does
// once the couple is back on the course, so the press is tried again until it takes).
async function run() {
  for (let attempt = 0; attempt < 40; ++attempt) {
    const from = phone.lines.length;
    await phone.press(...COURSE);
    try {
      await phone.waitForLine(STAMPED('El valor de correr es: True'), { from, timeout: 1500 });
      return;
    } catch {
      await phone.release();
    }
  }
  assert.fail('the runner never ran again');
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

test('a held finger runs the course to the results screen', async () => {
  await run();
  // Money along the course is only collected by a runner that moves forward.
  const money = await phone.waitForLine(STAMPED('Dinero recogido'), { from: phone.lines.length });
  assert.ok(money.time > 1.5);
  await phone.screenshot(path.join(shots, 'race.png'));
  checkShot(path.join(shots, 'race.png'));
  // Each knock-down stops the couple; the finger lifts and runs again once it may.
  let from = phone.lines.length;
  for (;;) {
    const next = await phone.waitForLine(
      / event (JugadorPrueba\.golpeObstaculo|Piscina\.terminoNivel)$/, { from, timeout: 120000 });
    from = next.index + 1;
    if (next.line.endsWith('terminoNivel')) break;
    await phone.release();
    await run();
  }
  assert.ok(!phone.lines.some((line) => / event EnemigosPrueba\.llegoAlaMeta True$/.test(line)),
    'a rival won the race');
  await phone.release();
  // The results screen's unlock bar has grown once it reports whether the next carry is won.
  await phone.waitForLine(STAMPED('(True|False)'), { from });
  await phone.screenshot(path.join(shots, 'results.png'));
  checkShot(path.join(shots, 'results.png'));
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
