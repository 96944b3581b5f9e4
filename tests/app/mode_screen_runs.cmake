# Scripted headless runs of the campaign map, the arena screen with its tournament card, and the heroes
# screen. Each run starts on a save of its own (some seeded with a few values) and is checked through
# the save file it leaves.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

include(${CMAKE_CURRENT_LIST_DIR}/script_runs.cmake)

# Stage 1 from the map: its popup, then the battle.
run_game(campaign "" "${MENU}press CampaignButton\nwait_for StageNode_1 3\nwait 0.4\npress StageNode_1\nwait 0.4\ndump ${OUT}/popup.json\nwait 0.1\npress StagePlayButton\nwait_for BattleScreen 3\nwait 0.3\n")
expect_in(${OUT}/popup.json "\"text\": \"УРОВЕНЬ 1\"")
expect_in(${OUT}/popup.json "\"name\": \"StagePlayButton\"")
expect_saved(campaign campaign_max_stage 1)

# Luna bought for 1500 of 1800 gold, then raised to level 2 for 200; her story read through.
run_game(heroes "{\"gold\": 1800}" "${MENU}press HeroesButton\nwait_for UnlockBtn_luna 3\nwait 0.4\npress UnlockBtn_luna\nwait 0.5\ndump ${OUT}/luna_story.json\nwait 0.1\npress NextBtn\nwait 0.2\npress NextBtn\nwait 0.4\npress UpgradeBtn_luna\nwait 0.4\n")
expect_in(${OUT}/luna_story.json "\"name\": \"StoryCard\"")
expect_saved(heroes gold 100)
expect_saved(heroes selected_hero luna)
expect_saved(heroes "unlocked_heroes;1" luna)
expect_saved(heroes "hero_levels;luna" 2)
expect_saved(heroes "seen_hero_stories;0" luna)

# With chapter 1 done and 300 trophies: the second arena and NORMAL chosen; then the online button
# opens the lobby card.
run_game(arena "{\"campaign_max_stage\": 21, \"trophies\": 300}" "${MENU}press ArenaButton\nwait_for ArenaSelect_fire_lands 3\nwait 0.4\npress ArenaSelect_fire_lands\nwait 0.3\npress Difficulty_1\nwait 0.3\npress ArenaOnlinePvPBtn\nwait 0.4\ndump ${OUT}/lobby.json\nwait 0.1\n")
expect_in(${OUT}/lobby.json "\"name\": \"OnlinePvPCard\"")
expect_saved(arena selected_arena fire_lands)
expect_saved(arena arena_difficulty 1)

# The tournament's free entry from the arena screen: round 1 starts and the gold stays.
run_game(tournament "" "${MENU}press ArenaButton\nwait_for ArenaTournamentButton 3\nwait 0.4\npress ArenaTournamentButton\nwait 0.4\ndump ${OUT}/card.json\nwait 0.1\npress TournamentPlayButton\nwait_for BattleScreen 3\nwait 0.3\n")
expect_in(${OUT}/card.json "\"text\": \"▶ БЕСПЛАТНЫЙ ВХОД\"")
expect_saved(tournament tournament_active ON)
expect_saved(tournament tournament_round 1)
expect_saved(tournament gold 250)
