// Before the wasm compiles, the headless program under node asks V8 for all of it at once, on
// its background threads: compiled one function at a time when first called, the start of
// every level waits on the main thread for each function it reaches for the first time.
require('v8').setFlagsFromString('--no-wasm-lazy-compilation');
