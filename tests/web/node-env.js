// node-env.js -- the test programs under node see the environment ctest gives them (SDL's dummy
// drivers, the data folder), as a native program would.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () { Object.assign(ENV, process.env); });
