// What the page does with what it cannot use: a level file it cannot load shows the desktop's
// message, and a settings file that IndexedDB hands back broken is kept aside.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { openPhone, root } from './phone.mjs';

const native = process.env.CARRERA_NATIVE || path.join(root, 'build', 'test', 'carrera');
// A component type no build knows, of the same length, so the packed files keep their places.
const LEVEL = path.join('levels', '01_level.json');
const GOOD = '"type": "Martillo"';
const BAD = '"type": "Xartillo"';

let phone;
let scratch;

before(async () => {
  scratch = mkdtempSync(path.join(tmpdir(), 'carrera-bad-'));
  phone = await openPhone({ serviceWorkers: 'block' });
});

after(async () => {
  await phone?.close();
  rmSync(scratch, { recursive: true, force: true });
});

test('a level file the page cannot load shows the message the desktop prints', async () => {
  const good = readFileSync(path.join(root, LEVEL));
  const bad = Buffer.from(good.toString('utf8').replace(GOOD, BAD));
  assert.equal(bad.length, good.length);
  assert.notDeepEqual(bad, good);

  // The desktop's window, offscreen, over a copy of the levels with the broken file.
  const copy = path.join(scratch, 'root');
  cpSync(path.join(root, 'levels'), path.join(copy, 'levels'), { recursive: true });
  cpSync(path.join(root, 'assets'), path.join(copy, 'assets'), { recursive: true });
  writeFileSync(path.join(copy, LEVEL), bad);
  const desktop = spawnSync(native, ['--screenshot', path.join(scratch, 'shot.png'), '--at', '2',
    '--data-dir', path.join(scratch, 'data')], { env: { ...process.env, CARRERA_ROOT: copy }, encoding: 'utf8' });
  assert.equal(desktop.status, 2, desktop.stderr);
  const message = desktop.stderr.trim().split('\n').pop();
  assert.match(message, /^carrera: levels\/01_level\.json: .*Xartillo/);

  // The page, served the same broken file inside its packed data.
  const packed = readFileSync(path.join(root, 'build', 'web', 'carrera.data'));
  const at = packed.indexOf(good);
  assert.ok(at >= 0, 'the level is packed as it is in the source tree');
  const broken = Buffer.from(packed);
  bad.copy(broken, at);
  await phone.page.route('**/carrera.data', (route) => route.fulfill({ body: broken }));
  const from = phone.lines.length;
  await phone.page.goto(phone.url);
  const printed = await phone.waitForLine(/^carrera: /, { from });
  assert.equal(printed.line, message, 'the console has the same message');
  await phone.page.waitForFunction(() => document.getElementById('cover').className === 'failed',
    null, { timeout: 10000 });
  assert.equal(await phone.page.textContent('#message'), message, 'so has the page');
  await phone.page.unroute('**/carrera.data');
});

test('a settings file that IndexedDB hands back broken is kept aside and play starts anew', async () => {
  await phone.load();
  // Written while no game runs on the page, so nothing copies the good file back over it.
  await phone.page.route('**/carrera.js', (route) => route.abort());
  await phone.page.reload();
  await phone.page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      files.put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(4096).fill(120) },
        '/data/prefs.db');
      files.transaction.oncomplete = () => resolve();
      files.transaction.onerror = () => reject(files.transaction.error);
    };
  }));
  await phone.page.unroute('**/carrera.js');
  const from = phone.lines.length;
  await phone.reload();
  const kept = phone.lines.slice(from).find((line) => / is damaged /.test(line));
  assert.match(kept ?? '', /settings file \/data\/prefs\.db is damaged .*kept it as \/data\/prefs\.db\.broken-1 and the game starts on default settings$/);
});
