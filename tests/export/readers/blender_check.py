# SPDX-License-Identifier: GPL-3.0-or-later
# Imports a BVH or glTF file into Blender with the importer's defaults, as a
# user would, steps to each sample's frame and compares the joints' world
# positions with the ones Zorvalit solved.
#   blender -b --factory-startup --python blender_check.py -- FILE EXPECTED.json
# EXPECTED.json: {"rate": N, "length": SECONDS,
#                 "samples": [{"index": k, "joints": {"NAME": [x, y, z], ...}}, ...]}
# Prints "max error E" and exits 0 when every joint is within 1e-4 and the
# motion has the length of a loop: a glTF animation ends at `length` on the
# first sample's pose; a BVH has one frame per sample.
import json
import os
import sys
import warnings

import bpy
import numpy

# Blender 3.4's glTF importer uses numpy.bool, gone since NumPy 1.24.
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    if not hasattr(numpy, "bool"):
        numpy.bool = bool

# Its BVH importer opens files with mode "rU", which Python 3.11 refuses.
import io_anim_bvh.import_bvh as import_bvh  # noqa: E402

_open = open
import_bvh.open = lambda path, mode="r", *args, **kwargs: _open(path, mode.replace("U", ""), *args, **kwargs)

path, expected_path = sys.argv[sys.argv.index("--") + 1:]
with _open(expected_path) as f:
    expected = json.load(f)

scene = bpy.context.scene
scene.render.fps = expected["rate"]
scene.render.fps_base = 1.0

if path.endswith(".bvh"):
    bpy.ops.import_anim.bvh(filepath=path)
    armature = next(o for o in scene.objects if o.type == "ARMATURE")
    bones = armature.pose.bones

    def find(name):
        # A joint is a bone's head; a leaf's End Site its tail, unless the
        # leaf ends in a joint of its own.
        if name in bones:
            return lambda: armature.matrix_world @ bones[name].head
        if name.endswith("_END") and name[:-4] in bones:
            return lambda: armature.matrix_world @ bones[name[:-4]].tail
        return None

    first_frame = 1   # the importer's frame_start
    last_frame = first_frame + len(expected["samples"]) - 1
else:
    bpy.ops.import_scene.gltf(filepath=path)

    def find(name):
        obj = bpy.data.objects.get(name)
        return (lambda: obj.matrix_world.translation) if obj else None

    first_frame = 0   # time 0 at frame 0: frames are time * fps
    last_frame = expected["length"] * expected["rate"]

faults = []
ends = [max(c.range()[1] for c in a.fcurves) for a in bpy.data.actions if a.fcurves]
if abs(max(ends) - last_frame) > 1e-3:
    faults.append("the motion ends at frame %.6g, not %.6g" % (max(ends), last_frame))

# Sample k at its frame; a glTF animation's end shows the first sample again.
moments = [(first_frame + s["index"], s) for s in expected["samples"]]
if not path.endswith(".bvh"):
    moments.append((last_frame, expected["samples"][0]))

worst = 0.0
worst_at = ""
missing = set()
for frame, sample in moments:
    whole = int(frame)
    scene.frame_set(whole, subframe=frame - whole)
    for name, solved in sample["joints"].items():
        where = find(name)
        if where is None:
            missing.add(name)
            continue
        p = where()
        # Both importers turn y up into Blender's z up: (x, y, z) -> (x, -z, y).
        model = (p.x, p.z, -p.y)
        error = max(abs(model[i] - solved[i]) for i in range(3))
        if error > worst:
            worst, worst_at = error, "%s in sample %d" % (name, sample["index"])

print("max error %.9g over %d samples %s" % (worst, len(expected["samples"]), worst_at))
if missing:
    print("missing joints: " + " ".join(sorted(missing)))
for fault in faults:
    print(fault)
sys.stdout.flush()
# Blender's own exit code ignores the script's; leave through os._exit.
os._exit(0 if worst <= 1e-4 and not missing and not faults else 1)
