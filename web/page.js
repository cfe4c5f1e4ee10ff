// The page around the programs' module (torv.js): it hands the module the URL's
// parameters, draws what the module shows on the canvas, shows its messages, and
// sleeps for it, so that a program waiting for a key takes no processor time: a
// sleep ends on its timeout or on the next key, never by polling.
//
// For tests and measurements, Module.torvState is "loading", "running", "waiting"
// (for a key, nothing queued) or "ended"; Module.torvWaits counts the waits for a key,
// Module.torvStart is the time (performance.now) when the module started, and
// Module.torvFirstWait and Module.torvLastWait when the first and the latest wait began.
//
// The buttons under the screen keep and share the session: "Save picture" downloads
// the screen as a PNG (the module gives its pixels, the browser encodes them),
// "Record" starts and stops a GIF recording and downloads it, "Save session" the key
// script of the session, "Copy link" puts on the clipboard a link that types that
// script again (Module.torvLink keeps the latest). Downloads are named
// PROGRAM-DATE-TIME.png, .gif or .keys, as the window names its files.
'use strict';
(function () {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', { alpha: false });
    const message = document.getElementById('message');
    const query = new URLSearchParams(location.search);
    const parameters = [...query].map(([name, value]) => name + '=' + value);

    function show(text) { message.textContent = text; }

    function stamp() {
        const d = new Date();
        const two = n => String(n).padStart(2, '0');
        return '' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
            two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
    }

    function download(extension, blob) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = query.get('program') + '-' + stamp() + extension;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    // The screen's picture at its own size, encoded by the browser.
    function downloadPicture(picture) {
        const surface = document.createElement('canvas');
        surface.width = picture.width;
        surface.height = picture.height;
        surface.getContext('2d').putImageData(picture, 0, 0);
        surface.toBlob(blob => download('.png', blob), 'image/png');
    }

    // A link that types the session's keys again. Their first key carries the start
    // screen's wait (the seed included), so the link needs a seed only before any key.
    function sessionLink(keys) {
        const link = new URLSearchParams({ program: query.get('program') });
        if (keys)
            link.set('keys', keys);
        else if (query.has('seed'))
            link.set('seed', query.get('seed'));
        for (const name of ['speed', 'scale'])
            if (query.has(name))
                link.set(name, query.get(name));
        return location.origin + location.pathname + '?' + link.toString().replace(/\+/g, '%20');
    }

    function copyLink(keys) {
        const link = sessionLink(keys);
        Module.torvLink = link;
        navigator.clipboard.writeText(link).then(() => show('Link copied.'), () => show(link));
    }

    // The buttons act while the module sleeps, which is whenever the page runs.
    const buttons = document.getElementById('buttons');
    const actions = [
        ['save-picture', 'Save picture', () => Module._torvSavePicture()],
        ['record', 'Record', () => Module._torvToggleRecording()],
        ['save-session', 'Save session', () => Module._torvSaveSession()],
        ['copy-link', 'Copy link', () => Module._torvCopyLink()],
    ];
    for (const [id, label, action] of actions) {
        const button = document.createElement('button');
        button.id = id;
        button.textContent = label;
        button.disabled = true;
        // Keys go to the program, not to the button last clicked.
        button.addEventListener('click', () => { action(); canvas.focus(); });
        buttons.appendChild(button);
    }

    // The body's attribute is set only when the state changes: every sleep of a long
    // computation wakes into "running" again, and each write of the attribute would have
    // the browser's next frame match the page's styles anew.
    function setState(state) {
        if (state === Module.torvState)
            return;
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
        torvShow: (picture, top, rows) => context.putImageData(picture, 0, 0, 0, top, picture.width, rows),
        torvMessage: text => { show(text); setState('ended'); },
        torvNotice: show,
        torvCopyLink: copyLink,
        torvDownload: download,
        torvDownloadPicture: downloadPicture,
        torvRecording: on => { document.getElementById('record').textContent = on ? 'Stop recording' : 'Record'; },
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
        onRuntimeInitialized: () => { for (const button of buttons.children) button.disabled = false; },
    };

    const script = document.createElement('script');
    script.src = 'torv.js';
    script.onerror = () => show('Cannot load torv.js: the site is incomplete.');
    document.body.appendChild(script);
    canvas.focus();
})();
