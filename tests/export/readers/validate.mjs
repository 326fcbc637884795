// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Khronos glTF validator over a .glb or .gltf file.
//   node validate.mjs FILE
// Prints the counts and every issue; exits 0 when there is no error and no warning.
import { readFileSync } from 'fs';
import validator from 'gltf-validator';

const file = process.argv[2];
const report = await validator.validateBytes(new Uint8Array(readFileSync(file)), { maxIssues: 1000 });
const { numErrors, numWarnings, numInfos, numHints, messages } = report.issues;
console.log(`errors ${numErrors} warnings ${numWarnings} infos ${numInfos} hints ${numHints}`);
for (const m of messages) console.log(`${m.severity} ${m.code} ${m.pointer}: ${m.message}`);
process.exit(numErrors === 0 && numWarnings === 0 ? 0 : 1);
