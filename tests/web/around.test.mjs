// What the page does around the game: its sound starts with the first touch and holds while the
// tab is out of sight, as the game does, and a browser without WebGL2 gets a message.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { openPhone } from './phone.mjs';

// The browser hiding the tab and showing it again, as the page hears of it.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// In the page: whether its sound is in that state ('none' before there is any).
const soundIs = (state) => {
  const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
  return (context ? context.state : 'none') === state;
};

test('the sound starts with the first touch and holds with the game while the tab is hidden', async () => {
  const phone = await openPhone({ serviceWorkers: 'block' });
  try {
    await phone.load();
    assert.ok(await phone.page.evaluate(soundIs, 'none'), 'no sound before a touch');
    await phone.tap(540, 900);
    await phone.page.waitForFunction(soundIs, 'running', { timeout: 10000 });

    await setHidden(phone.page, true);
    await phone.page.waitForFunction(soundIs, 'suspended', { timeout: 5000 });
    // The game holds too: a few frames to hear of it, then its clock stands.
    await phone.page.waitForTimeout(300);
    const held = await phone.page.evaluate(() => Module.gameTime);
    await phone.page.waitForTimeout(500);
    assert.equal(await phone.page.evaluate(() => Module.gameTime), held, 'the game stands');

    await setHidden(phone.page, false);
    await phone.page.waitForFunction(soundIs, 'running', { timeout: 5000 });
    await phone.page.waitForFunction((held) => Module.gameTime > held + 0.2, held,
      { timeout: 10000 });
    assert.deepEqual(phone.errors, []);
  } finally {
    await phone.close();
  }
});

test('a browser without WebGL2 shows why the game cannot start', async () => {
  const phone = await openPhone({ serviceWorkers: 'block' });
  try {
    await phone.context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await phone.page.goto(phone.url);
    const said = await phone.waitForLine(/^carrera: /);
    assert.match(said.line, /^carrera: Carrera needs WebGL2/);
    await phone.page.waitForFunction(() => document.getElementById('cover').className === 'failed',
      null, { timeout: 10000 });
    assert.equal(`carrera: ${await phone.page.textContent('#message')}`, said.line);
    await phone.page.waitForTimeout(500);
    assert.ok(!phone.lines.some((line) => / scene \d+ loaded$/.test(line)), 'no scene is built');
  } finally {
    await phone.close();
  }
});
