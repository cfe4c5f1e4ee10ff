// The page around the programs' module (torv.js): it hands the module the URL's
// parameters, draws what the module shows on the canvas, shows its messages, and
// sleeps for it, so that a program waiting for a key takes no processor time: a
// sleep ends on its timeout or on the next key, never by polling.
//
// For tests and measurements, Module.torvState is "loading", "running", "waiting"
// (for a key, nothing queued) or "ended"; Module.torvWaits counts the waits for a key,
// Module.torvStart is the time (performance.now) when the module started, and
// Module.torvFirstWait and Module.torvLastWait when the first and the latest wait began.
'use strict';
(function () {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', { alpha: false });
    const message = document.getElementById('message');
    const parameters = [...new URLSearchParams(location.search)].map(([name, value]) => name + '=' + value);

    function show(text) { message.textContent = text; }

    function setState(state) {
        Module.torvState = state;
        document.body.dataset.state = state;
    }

    // The sleep in progress: its end, called by its timer, its message or a key.
    let wake = null;
    // A sleep of 0 ms lets the browser draw and deliver events and goes on at once:
    // a message to ourselves is not held back as a chain of timers would be.
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { if (wake) wake(); };

    window.Module = {
        arguments: parameters,
        canvas: canvas,
        torvState: 'loading',
        torvWaits: 0,
        torvFirstWait: null,
        torvLastWait: null,
        print: text => console.log(text),
        printErr: show,
        onAbort: what => { show('The program stopped: ' + what); setState('ended'); },
        onExit: () => setState('ended'),
        torvShow: picture => context.putImageData(picture, 0, 0),
        torvMessage: text => { show(text); setState('ended'); },
        torvSleep: ms => new Promise(resolve => {
            let timer = null;
            wake = () => {
                wake = null;
                if (timer !== null)
                    clearTimeout(timer);
                setState('running');
                resolve();
            };
            if (ms < 0) {
                Module.torvWaits += 1;
                Module.torvLastWait = performance.now();
                if (Module.torvFirstWait === null)
                    Module.torvFirstWait = Module.torvLastWait;
                setState('waiting');
            } else if (ms === 0) {
                channel.port2.postMessage(0);
            } else {
                timer = setTimeout(wake, ms);
            }
        }),
        torvWake: () => { if (wake) wake(); },
        preRun: [() => { Module.torvStart = performance.now(); setState('running'); }],
    };

    const script = document.createElement('script');
    script.src = 'torv.js';
    script.onerror = () => show('Cannot load torv.js: the site is incomplete.');
    document.body.appendChild(script);
    canvas.focus();
})();
