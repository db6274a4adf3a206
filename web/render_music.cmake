# Renders one MIDI piece to Ogg Vorbis, as the desktop's music plays it:
# FluidSynth with the same SoundFont at 44100 Hz and SDL_mixer's gain for
# MIDI at full volume (1.2), ending where the piece ends (as a repeat starts
# there), then Debian's oggenc.
#   cmake -DFLUIDSYNTH=... -DOGGENC=... -DSOUNDFONT=... -DMIDI=in.mid -DOGG=out.ogg -P render_music.cmake
get_filename_component(dir ${OGG} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
set(wav ${OGG}.wav)
execute_process(COMMAND ${FLUIDSYNTH} -n -i -q -g 1.2 -r 44100 -T wav -F ${wav} ${SOUNDFONT} ${MIDI}
                RESULT_VARIABLE rendered OUTPUT_QUIET ERROR_VARIABLE complaints)
if(NOT rendered EQUAL 0 OR NOT EXISTS ${wav})
  message(FATAL_ERROR "fluidsynth could not render ${MIDI}: ${complaints}")
endif()
execute_process(COMMAND ${OGGENC} -Q -q 3 -o ${OGG} ${wav} RESULT_VARIABLE encoded)
file(REMOVE ${wav})
if(NOT encoded EQUAL 0)
  file(REMOVE ${OGG})
  message(FATAL_ERROR "oggenc could not encode ${MIDI}")
endif()
