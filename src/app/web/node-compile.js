// Before the wasm compiles, the headless program under node asks V8 for all of it at once, on
// its background threads: compiled one function at a time when first called, the start of
// every level waits on the main thread for each function it reaches for the first time.
require('v8').setFlagsFromString('--no-wasm-lazy-compilation');
// And the compile starts here, before the rest of this script sets itself up around it.
var carreraCompiling =
    WebAssembly.compile(require('fs').readFileSync(require('path').join(__dirname, 'carrera.wasm')));
Module['instantiateWasm'] = function(imports, receiveInstance) {
  carreraCompiling.then(function(module) { return WebAssembly.instantiate(module, imports); })
      .then(function(instance) { receiveInstance(instance); }, function(error) {
        err('the program could not start: ' + error);
        abort(error);
      });
  return {};
};
