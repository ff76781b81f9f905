// A new build on the host takes the place of the copy the browser keeps for offline play: the
// visit after the new service worker has taken over shows the new page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { openPhone, root } from './phone.mjs';

let phone;
let folder;

before(async () => {
  // A copy of the build, so the test can put a "new build" in its place.
  folder = mkdtempSync(path.join(tmpdir(), 'carrera-site-'));
  cpSync(path.join(root, 'build', 'web'), folder, { recursive: true });
  phone = await openPhone({ folder });
});

after(async () => {
  await phone?.close();
  rmSync(folder, { recursive: true, force: true });
});

const cacheNames = () => phone.page.evaluate(() => caches.keys());

test('the next visit after a new build plays the new build', async () => {
  await phone.load();
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 30000 });
  const [old] = await cacheNames();
  assert.match(old, /^carrera-[0-9a-f]{16}$/);

  // The new build: another page and so another fingerprint in the service worker.
  const page = path.join(folder, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<meta charset="utf-8">',
    '<meta charset="utf-8"><meta name="build" content="new">'));
  const worker = path.join(folder, 'service-worker.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(old, 'carrera-0123456789abcdef'));

  await phone.reload();
  // The new worker has taken over once only its copy is left and it is the active one.
  const settled = () => phone.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    return names.length === 1 && names[0] === 'carrera-0123456789abcdef' &&
      !registration.installing && !registration.waiting &&
      registration.active.state === 'activated';
  });
  const deadline = Date.now() + 60000;
  while (!(await settled())) {
    assert.ok(Date.now() < deadline, `the caches are still ${await cacheNames()}`);
    await phone.page.waitForTimeout(200);
  }
  await phone.reload();
  assert.equal(await phone.page.getAttribute('meta[name=build]', 'content'), 'new');
});
