# A headless run of the game's own content with a small scene of ours that plays
# a music track and a few effects: --audio-out must write a WAV in which they can
# be measured (sox), nothing clips, and the preferences then hold the three volumes.
#   -DEXE=<flagpeak> -DSRC=<source tree> -DWORK=<scratch folder, emptied first>

file(REMOVE_RECURSE ${WORK})
file(COPY ${SRC}/content DESTINATION ${WORK})
file(WRITE ${WORK}/content/BuildSettings.json "{ \"scenes\": [\"SoundCheck\"] }\n")
file(WRITE ${WORK}/content/Scenes/SoundCheck.json [=[
{
  "objects": [
    { "name": "Music", "components": [
        { "type": "AudioSource", "fields": {
            "clip": { "asset": "Resources/Audio/Music/meadow.json" },
            "output": { "mixer": { "asset": "Resources/Mixers/Music.json" }, "group": "Ping" },
            "playOnAwake": true, "loop": true } } ] },
    { "name": "Effects", "components": [
        { "type": "SimpleJukebox", "fields": {
            "m_Sounds": [ { "asset": "Resources/Audio/Sfx/key_pickup.json" },
                          { "asset": "Resources/Audio/Sfx/door_open.json" },
                          { "asset": "Resources/Audio/Sfx/flag_plant.json" } ],
            "m_TimeBetweenSounds": 0.5 } } ] }
  ]
}
]=])

execute_process(COMMAND ${EXE} --headless --content ${WORK}/content --scene SoundCheck --frames 120
                        --data-dir ${WORK}/data --audio-out ${WORK}/out.wav
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "flagpeak exited with ${code}: ${err}")
endif()
if(err MATCHES "\\[ERROR\\]")
  message(FATAL_ERROR "the run logged errors: ${err}")
endif()

find_program(SOX sox REQUIRED)
execute_process(COMMAND ${SOX} ${WORK}/out.wav -n stats RESULT_VARIABLE code ERROR_VARIABLE stats)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "sox cannot read the capture: ${stats}")
endif()
message(STATUS "sox stats of the capture:\n${stats}")
string(REGEX MATCH "Length s +([0-9.]+)" _ "${stats}")
set(length ${CMAKE_MATCH_1})
string(REGEX MATCH "RMS lev dB +(-?[0-9.]+)" _ "${stats}")
set(rms ${CMAKE_MATCH_1})
string(REGEX MATCH "Pk lev dB +(-?[0-9.]+)" _ "${stats}")
set(peak ${CMAKE_MATCH_1})
if(length LESS 3.9)
  message(FATAL_ERROR "the capture is ${length} s long; 120 frames at 1/30 s are 4 s")
endif()
if(rms LESS -45)
  message(FATAL_ERROR "the capture is nearly silent (RMS ${rms} dB)")
endif()
if(NOT peak LESS 0)
  message(FATAL_ERROR "the capture clips (peak ${peak} dB)")
endif()

find_program(OPENSSL openssl REQUIRED)
execute_process(COMMAND ${OPENSSL} enc -d -des-cbc -K 516d37247652326b -iv 516d37247652326b
                        -provider legacy -provider default -base64 -A -in ${WORK}/data/EncryptedPlayerPrefs.enc
                RESULT_VARIABLE code OUTPUT_VARIABLE prefs ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "openssl cannot decrypt the preferences: ${err}")
endif()
foreach(key masterVolume effectsVolume musicVolume)
  if(NOT prefs MATCHES "Sonorize2D\\.${key} : ")
    message(FATAL_ERROR "the preferences have no Sonorize2D.${key}: \"${prefs}\"")
  endif()
endforeach()
