// The headless program built for the web, run under node, plays every shipped level from its
// winning input exactly as the native build does: the timelines are the same bytes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { root } from './phone.mjs';

const native = process.env.CARRERA_NATIVE || path.join(root, 'build', 'test', 'carrera');
const web = path.join(root, 'build', 'web-node', 'carrera-node');
const LEVELS = [1, 2, 3, 4, 5, 6, 7, 8];

// The timeline of one level, from a fresh data folder; a failed run fails the test.
function timeline(command, args, level) {
  const data = mkdtempSync(path.join(tmpdir(), 'carrera-web-'));
  try {
    const input = path.join(root, 'tests', 'fixtures', 'win', `level${level}.input`);
    return execFileSync(command, [...args, '--headless', '--level', String(level), '--input', input,
      '--data-dir', data], { encoding: 'utf8', maxBuffer: 64 << 20 });
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

test('both programs are there', () => {
  assert.ok(existsSync(native), `${native} is missing: build the native program first`);
  assert.ok(existsSync(web), `${web} is missing: scripts/web/build makes it`);
});

for (const level of LEVELS) {
  test(`level ${level} from its winning input plays the same under node as natively`, () => {
    const expected = timeline(native, [], level);
    const actual = timeline(web, [], level);
    assert.match(expected, / event (Piscina|Bailarines)\.terminoNivel\n/, 'the level is won');
    assert.equal(actual, expected);
  });
}
