#!/usr/bin/env bash
# The layering check passes on a clean tree and fails on each kind of planted fault.
set -u
check=$(dirname "$0")/check_layering.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() {  # plant <file> <include line>
  mkdir -p "$work/tree/$(dirname "$1")"
  printf '%s\n' "$2" > "$work/tree/$1"
}
expect() {  # expect <0|1> <what>
  bash "$check" "$work/tree" >/dev/null
  local got=$?
  if [ "$got" -ne "$1" ]; then echo "FAIL: $2 (exit $got)"; exit 1; fi
}

fresh() {
  rm -rf "$work/tree"
  plant engine/base/MfTypes.h '#include <cstdint>'
  plant engine/foundation/MfFile.cpp '#include "base/MfTypes.h"'
  plant engine/render/MfNode.cpp '#include "script/osi/MfOSIVM.h"'
  plant game/Area/GfGame.cpp '#include "input/MfTrigger.h"'
  plant game/Directors/Camera/GfZorvCamera.cpp '#include "Directors/Lighting/GfLightDirector.h"'
  plant program/MfAppMain.cpp '#include "Area/GfGame.h"'
  plant engine/platform/window/MfWindow.cpp '#include <SDL2/SDL.h>'
}

fresh; expect 0 "clean tree"
fresh; plant engine/input/MfKeys.cpp '#include "Area/GfGame.h"'; expect 1 "engine includes game"
fresh; plant engine/foundation/MfFile.h '#include "render/MfNode.h"'; expect 1 "foundation includes render"
fresh; plant engine/platform/xfile/MfX.cpp '#include "foundation/MfFile.h"'; expect 1 "platform includes foundation"
fresh; plant game/Object/GfOctree.cpp '#include "program/MfAppMain.h"'; expect 1 "game includes program"
fresh; plant engine/script/MfVM.cpp '#include "tools/osi/MfOSIAssembler.h"'; expect 1 "engine includes tools"
fresh; plant game/Audio/GfSound.cpp '#include <AL/al.h>'; expect 1 "OpenAL outside platform"
fresh; plant tests/support/MfOpenALQueueWatch.cpp '#include <AL/al.h>'; expect 0 "the tests' stand-in over OpenAL"
fresh; plant tests/Audio/GfSoundTest.cpp '#include <AL/al.h>'; expect 1 "OpenAL in a test"
fresh; plant game/Directors/Lighting/GfLight.cpp '#include "Character/Ruk/GfRuk.h"'
expect 0 "a source includes a header of a room in a tier above its own"
fresh; plant game/Directors/GfModelDirector.cpp '#include "Directors/Camera/GfZorvCamera.h"'
expect 0 "a folder's root includes one of its rooms"
fresh; plant game/Object/Events/GfEvent.cpp '#include "Directors/Camera/GfZorvCamera.h"'
expect 0 "a room includes a room of another folder"
fresh; plant game/Object/Events/GfEvent.h '#include "Character/Ruk/GfRuk.h"'
expect 1 "a game header includes a header of a room above its own"
fresh; plant game/Character/GfCharacter.h '#include "Character/Ruk/GfRuk.h"'
expect 1 "a game header includes a header of the tier just above its own"
fresh; plant game/Character/Ruk/GfRuk.h '#include "Object/Events/GfEvent.h"'
expect 0 "a game header includes a header of a room below its own"
fresh; plant game/Area/Save/GfSaver.h '#include "Directors/Camera/GfZorvCamera.h"'
plant game/Area/Print/GfPrinter.h '#include "Area/Save/GfSaver.h"'
expect 0 "game headers include headers of other rooms of their own tier"
fresh; plant game/Area/Save/GfSaver.h '#include "Directors/Camera/GfZorvCamera.h"'
plant game/Directors/Camera/GfZorvCamera.h '#include "Area/Print/GfPrinter.h"'
plant game/Area/Print/GfPrinter.h '#include "Area/Save/GfSaver.h"'
expect 1 "the headers of rooms of one tier include each other in a loop"
fresh; plant game/Character/Ruk/GfRukShot.h '#include "Character/Ruk/GfRuk.h"'
expect 0 "a game header includes a header of its own room"
fresh; plant game/Object/Sandbox/GfSandbox.h '#include "Object/Events/GfEvent.h"'
expect 1 "a game header in a room with no tier"
fresh; plant game/Object/Events/GfEvent.h '#include "Object/Sandbox/GfSandbox.h"'
expect 1 "a game header includes a header of a room with no tier"
fresh; plant game/cinema/Conversation/GfConversationEngine.cpp '#include "editor/Conversation/GfConversationEditor.h"'
expect 1 "the game includes an editor"
fresh; plant game/editor/Cinema/GfCinemaEditor.cpp '#include "editor/Base/GfGameEditor.h"'
plant program/MfScriptClasses.cpp '#include "editor/Cinema/GfCinemaEditor.h"'
plant tests/editor/GfGameEditorTest.cpp '#include "editor/Base/GfGameEditor.h"'
expect 0 "the editors, the program and the tests include the editors"
echo "layering check: all cases behave"
