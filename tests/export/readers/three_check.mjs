// SPDX-License-Identifier: GPL-3.0-or-later
// Loads a BVH or glTF file with three.js, as a web page would, plays its
// animation to each sample time and compares the joints' world positions
// with the ones Zorvalit solved.
//   node three_check.mjs FILE EXPECTED.json
// EXPECTED.json: {"rate": N, "length": SECONDS,
//                 "samples": [{"index": k, "joints": {"NAME": [x, y, z], ...}}, ...]}
// Prints "max error E" and exits 0 when every joint is within 1e-4 and the
// clip has the length of a loop: a glTF clip lasts `length` and ends on the
// first sample's pose; a BVH has one frame per sample, 1 / rate apart.
import { readFileSync } from 'fs';
import * as THREE from 'three';
import { BVHLoader } from 'three/examples/jsm/loaders/BVHLoader.js';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';

// Node has no ProgressEvent, which three's FileLoader raises while it
// reads a .gltf's embedded buffer.
if (typeof globalThis.ProgressEvent === 'undefined') {
    globalThis.ProgressEvent = class ProgressEvent extends Event {
        constructor(type, init = {}) {
            super(type);
            Object.assign(this, init);
        }
    };
}

const [file, expectedFile] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedFile, 'utf8'));

async function load() {
    if (file.endsWith('.bvh')) {
        const result = new BVHLoader().parse(readFileSync(file, 'utf8'));
        const root = result.skeleton.bones[0];
        // A joint of its own at a leaf's end, or else the leaf's End Site.
        const find = (name) => {
            const found = root.getObjectByName(name);
            if (found || !name.endsWith('_END')) return found;
            const leaf = root.getObjectByName(name.slice(0, -4));
            return leaf && leaf.children.find((child) => child.name === 'ENDSITE');
        };
        return { root, clip: result.clip, find };
    }
    const bytes = readFileSync(file);
    const data = file.endsWith('.glb') ? bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)
                                       : bytes.toString('utf8');
    const gltf = await new GLTFLoader().parseAsync(data, '');
    // The loader names nodes as the animation binding wants them: spaces
    // become underscores, and '.', ':', '/', '[' and ']' go.
    const find = (name) => gltf.scene.getObjectByName(THREE.PropertyBinding.sanitizeNodeName(name));
    return { root: gltf.scene, clip: gltf.animations[0], find };
}

const { root, clip, find } = await load();
const bvh = file.endsWith('.bvh');
const lengthFaults = [];
const trackTimes = clip.tracks[0].times;
if (bvh) {
    const frameTime = trackTimes[1] - trackTimes[0];
    if (trackTimes.length !== expected.samples.length) {
        lengthFaults.push(`${trackTimes.length} frames for ${expected.samples.length} samples`);
    }
    if (Math.abs(frameTime - 1 / expected.rate) > 1e-7) lengthFaults.push(`frame time ${frameTime}`);
} else if (Math.abs(clip.duration - expected.length) > 1e-6) {
    lengthFaults.push(`clip length ${clip.duration}, not ${expected.length}`);
}
const mixer = new THREE.AnimationMixer(root);
const action = mixer.clipAction(clip);
// Played once and held at the end: the last sample lies at the clip's end,
// which a repeating clip would wrap back to its start.
action.setLoop(THREE.LoopOnce);
action.clampWhenFinished = true;
action.play();
const times = clip.tracks[0].times;
// A glTF clip's end shows the first sample again.
const moments = expected.samples.map((sample) => [times[sample.index], sample]);
if (!bvh) moments.push([clip.duration, expected.samples[0]]);

let worst = 0;
let missing = [];
const place = new THREE.Vector3();
for (const [time, sample] of moments) {
    mixer.setTime(time);
    root.updateMatrixWorld(true);
    for (const [name, solved] of Object.entries(sample.joints)) {
        const joint = find(name);
        if (!joint) {
            missing.push(name);
            continue;
        }
        joint.getWorldPosition(place);
        worst = Math.max(worst, Math.abs(place.x - solved[0]), Math.abs(place.y - solved[1]),
                         Math.abs(place.z - solved[2]));
    }
}
console.log(`max error ${worst} over ${expected.samples.length} samples`);
if (missing.length > 0) console.log(`missing joints: ${[...new Set(missing)].join(' ')}`);
for (const fault of lengthFaults) console.log(fault);
process.exit(worst <= 1e-4 && missing.length === 0 && lengthFaults.length === 0 ? 0 : 1);
