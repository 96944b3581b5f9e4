# Scripted headless runs of the campaign map, the arena screen with its tournament card, and the heroes
# screen. Each run starts on a save of its own (some seeded with a few values) and is checked through
# the save file it leaves.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Runs a script on a data folder holding `seed` as its save (nothing when empty) and reads the save
# file it leaves into `save`.
function(run_screen name seed script)
  file(MAKE_DIRECTORY ${OUT}/${name}_data)
  if(NOT seed STREQUAL "")
    file(WRITE ${OUT}/${name}_data/vornix_save.json "${seed}")
  endif()
  file(WRITE ${OUT}/${name}.txt "${script}")
  execute_process(
    COMMAND ${VORNIX} --headless --data-dir ${OUT}/${name}_data --script ${OUT}/${name}.txt
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: vornix exited with ${rc}\n${out}${err}")
  endif()
  file(READ ${OUT}/${name}_data/vornix_save.json content)
  set(save "${content}" PARENT_SCOPE)
endfunction()

function(expect_saved name want)
  string(JSON got ERROR_VARIABLE missing GET "${save}" ${ARGN})
  if(missing OR NOT got STREQUAL "${want}")
    message(FATAL_ERROR "${name}: the save holds ${ARGN} = '${got}', not '${want}'")
  endif()
endfunction()

function(expect_in file text)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks ${text}")
  endif()
endfunction()

# The menu, with the first-run tour skipped.
set(MENU "wait_for PlayButton 6\nwait 0.4\npress SkipBtn\nwait 0.2\n")

# Stage 1 from the map: its popup, then the battle.
run_screen(campaign "" "${MENU}press CampaignButton\nwait_for StageNode_1 3\nwait 0.4\npress StageNode_1\nwait 0.4\ndump ${OUT}/popup.json\nwait 0.1\npress StagePlayButton\nwait_for BattleScreen 3\nwait 0.3\n")
expect_in(${OUT}/popup.json "\"text\": \"УРОВЕНЬ 1\"")
expect_in(${OUT}/popup.json "\"name\": \"StagePlayButton\"")
expect_saved(campaign 1 campaign_max_stage)

# Luna bought for 1500 of 1800 gold, then raised to level 2 for 200; her story read through.
run_screen(heroes "{\"gold\": 1800}" "${MENU}press HeroesButton\nwait_for UnlockBtn_luna 3\nwait 0.4\npress UnlockBtn_luna\nwait 0.5\ndump ${OUT}/luna_story.json\nwait 0.1\npress NextBtn\nwait 0.2\npress NextBtn\nwait 0.4\npress UpgradeBtn_luna\nwait 0.4\n")
expect_in(${OUT}/luna_story.json "\"name\": \"StoryCard\"")
expect_saved(heroes 100 gold)
expect_saved(heroes luna selected_hero)
expect_saved(heroes luna unlocked_heroes 1)
expect_saved(heroes 2 hero_levels luna)
expect_saved(heroes luna seen_hero_stories 0)

# With chapter 1 done and 300 trophies: the second arena and NORMAL chosen.
run_screen(arena "{\"campaign_max_stage\": 21, \"trophies\": 300}" "${MENU}press ArenaButton\nwait_for ArenaSelect_fire_lands 3\nwait 0.4\npress ArenaSelect_fire_lands\nwait 0.3\npress Difficulty_1\nwait 0.3\n")
expect_saved(arena fire_lands selected_arena)
expect_saved(arena 1 arena_difficulty)

# The tournament's free entry from the arena screen: round 1 starts and the gold stays.
run_screen(tournament "" "${MENU}press ArenaButton\nwait_for ArenaTournamentButton 3\nwait 0.4\npress ArenaTournamentButton\nwait 0.4\ndump ${OUT}/card.json\nwait 0.1\npress TournamentPlayButton\nwait_for BattleScreen 3\nwait 0.3\n")
expect_in(${OUT}/card.json "\"text\": \"▶ БЕСПЛАТНЫЙ ВХОД\"")
expect_saved(tournament ON tournament_active)
expect_saved(tournament 1 tournament_round)
expect_saved(tournament 250 gold)
