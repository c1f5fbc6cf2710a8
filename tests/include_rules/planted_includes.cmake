# The include checker over a small tree in which each file breaks one rule of the table on its line
# 2: it must fail and name every one, with its file, line and the folder or library it reached.
#
#   cmake -DCHECKER=include_check -DTABLE=docs/layers.txt -DWORK=scratch-folder -P planted_includes.cmake

# file | included | what it reaches
set(plants
  "engine/render/mesh.cpp|\"game/player/player_controller.h\"|game/player"
  "engine/navigation/navigation.cpp|\"session/game_session.h\"|session"
  "engine/ui/canvas.cpp|\"app/window.h\"|app"
  "engine/core/log.cpp|\"engine/render/mesh.h\"|engine/render"
  "engine/core/math.h|<SDL.h>|sdl"
  "engine/tween/tweens.cpp|\"engine/ui/canvas.h\"|engine/ui"
  "engine/audio/audio.cpp|<SDL.h>|sdl"
  "engine/ui/text.cpp|\"engine/input/sdl/sdl_input.h\"|engine/input/sdl"
  "game/player/player_controller.cpp|<SDL_events.h>|sdl"
  "game/enemies/field_of_view.cpp|<epoxy/gl.h>|gl"
  "game/game_flow/game_manager.cpp|<btBulletDynamicsCommon.h>|bullet"
  "game/game_flow/level_manager.cpp|\"engine/audio/sdl/sdl_audio_backend.h\"|engine/audio/sdl"
  "game/enemies/sight.cpp|<Recast.h>|recast"
  "game/route/finish.cpp|\"engine/window/sdl/window.h\"|engine/window/sdl"
  "game/props/coins.cpp|\"engine/render/gl/gl_renderer.h\"|engine/render/gl"
  "game/common/ragdoll.cpp|\"game/props/coins.h\"|game/props"
  "game/enemies/cat_control.cpp|\"game/props/stun_step.h\"|game/props"
  "game/game_flow/tracker2.cpp|\"game/player/inventory.h\"|game/player"
  "session/game_session.cpp|\"app/command_line.h\"|app"
  "session/data_folder.cpp|<SDL.h>|sdl"
  "tools/authoring/autoplay.cpp|\"app/headless_run.h\"|app"
  "tests/game/props/coins_test.cpp|<SDL.h>|sdl"
  "tests/game/route/targets_test.cpp|\"app/headless_run.h\"|app"
  "app/headless_run.cpp|<epoxy/gl.h>|gl"
)

file(REMOVE_RECURSE ${WORK})
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  file(WRITE ${WORK}/${file} "#include <vector>\n#include ${included}\n")
endforeach()
# An outside header no library of the table claims.
file(WRITE ${WORK}/engine/assets/json_text.cpp "#include <vector>\n#include <curl/curl.h>\n")

execute_process(COMMAND ${CHECKER} ${WORK} ${TABLE} RESULT_VARIABLE result OUTPUT_VARIABLE output)
message("${output}")
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the checker exited with ${result}, not 1")
endif()
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  list(GET parts 2 reached)
  string(FIND "${output}" "${file}:2: includes ${included} from ${reached}, which " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${file} including ${included} (${reached})")
  endif()
endforeach()
string(FIND "${output}" "engine/assets/json_text.cpp:2: <curl/curl.h> is in no library" at)
if(at EQUAL -1)
  message(FATAL_ERROR "not reported: an outside header of no library")
endif()
string(FIND "${output}" "include_check: 25 forbidden includes" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the checker reported more or fewer than the 25 planted includes")
endif()
