# Scripted headless runs of the settings, collection, shop and rewards screens, each on a save of its
# own (fresh, or seeded with a few keys laid over the defaults). The save file is checked after each
# run; the screenshots of every screen and tab are left in OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

include(${CMAKE_CURRENT_LIST_DIR}/script_runs.cmake)

# A screen entered through its menu button, with the first-run tour skipped.
function(enter button first)
  set(go "${MENU}press ${button}\nwait_for ${first} 3\nwait 0.4\n" PARENT_SCOPE)
endfunction()

# The language: to English (the screen entered anew), then back to Russian.
enter(SettingsButton LangEnButton)
run_game(language "" "${go}shot ${OUT}/settings_ru.png\nwait 0.1\npress LangEnButton\nwait 0.6\nwait_for LangRuButton 3\nwait 0.2\nshot ${OUT}/settings_en.png\nwait 0.1\ndump ${OUT}/settings_en.json\nwait 0.1\nback\nwait_for PlayButton 3\nwait 0.4\ndump ${OUT}/menu_en.json\nwait 0.1\npress SettingsButton\nwait_for LangRuButton 3\nwait 0.4\npress LangRuButton\nwait 0.6\nwait_for MusicButton 3\nwait 0.2\ndump ${OUT}/settings_ru.json\nwait 0.1\n")
expect_in(${OUT}/settings_en.json "\"text\": \"SETTINGS\"")
expect_in(${OUT}/settings_en.json "\"name\": \"MusicButton\", \"type\": \"Button\", \"text\": \"ON\"")
expect_in(${OUT}/menu_en.json "ARENA PvE")
expect_in(${OUT}/settings_ru.json "\"text\": \"НАСТРОЙКИ\"")
expect_saved(language "settings;language" ru)

run_game(english "" "${go}press LangEnButton\nwait 0.8\n")
expect_saved(english "settings;language" en)

# Sound and music off, the graphics low.
run_game(mute "" "${go}press SoundButton\nwait 0.1\npress MusicButton\nwait 0.1\npress GraphicsButton\nwait 0.2\ndump ${OUT}/muted.json\nwait 0.1\n")
expect_in(${OUT}/muted.json "\"name\": \"SoundButton\", \"type\": \"Button\", \"text\": \"ВЫКЛ\"")
expect_saved(mute "settings;sound" OFF)
expect_saved(mute "settings;music" OFF)
expect_saved(mute "settings;graphics" low)
expect_saved(mute "settings;vibration" ON)

# An ad-test build (the packed assets with the marker file): the diagnostics view opened and closed.
get_filename_component(bin ${VORNIX} DIRECTORY)
file(MAKE_DIRECTORY ${OUT}/adtest_assets)
file(GLOB packed RELATIVE ${bin}/assets ${bin}/assets/*)
foreach(entry ${packed})
  file(CREATE_LINK ${bin}/assets/${entry} ${OUT}/adtest_assets/${entry} SYMBOLIC)
endforeach()
file(WRITE ${OUT}/adtest_assets/adtest.flag "1")
set(RUN_ENV VORNIX_ASSETS_DIR=${OUT}/adtest_assets)
enter(SettingsButton AdDiagnosticsButton)
run_game(adtest "" "${go}shot ${OUT}/settings_adtest.png\nwait 0.1\npress AdDiagnosticsButton\nwait 0.4\nshot ${OUT}/ad_diagnostics.png\nwait 0.1\ndump ${OUT}/ad_diagnostics.json\nwait 0.1\nback\nwait 0.3\ndump ${OUT}/adtest_closed.json\nwait 0.1\n")
unset(RUN_ENV)
expect_in(${OUT}/ad_diagnostics.json "\"name\": \"AdDiagnosticsText\"")
expect_in(${OUT}/ad_diagnostics.json "Unit: demo-rewarded-yandex")
expect_not_in(${OUT}/adtest_closed.json "\"name\": \"AdDiagnosticsModal\"")
expect_in(${OUT}/adtest_closed.json "site-adtest")

# A cosmetic bought and worn; every tab shown.
enter(CollectionButton CollectionTab_avatars)
run_game(cosmetic "{\"gold\": 2000, \"gems\": 200}" "${go}shot ${OUT}/collection_skins.png\nwait 0.1\npress CollectionTab_heroes\nwait 0.2\nshot ${OUT}/collection_heroes.png\nwait 0.1\npress CollectionTab_emotes\nwait 0.2\nshot ${OUT}/collection_emotes.png\nwait 0.1\npress CollectionTab_effects\nwait 0.2\nshot ${OUT}/collection_effects.png\nwait 0.1\npress CollectionTab_avatars\nwait 0.2\npress CardButton_avatar_crown\nwait 0.3\nshot ${OUT}/collection_avatars.png\nwait 0.1\ndump ${OUT}/collection_avatars.json\nwait 0.1\n")
expect_in(${OUT}/collection_avatars.json "\"name\": \"CardButton_avatar_crown\", \"type\": \"Button\", \"text\": \"НАДЕТО ✓\"")
expect_saved(cosmetic equipped_avatar avatar_crown)
expect_saved(cosmetic gold 1650)

# A skin bought for gold is worn at once, then the classic skin equipped again; an effect bought for gems.
enter(CollectionButton CollectionTab_skins)
run_game(equip "{\"gold\": 500, \"gems\": 30}" "${go}press CardButton_skin_ray_blue\nwait 0.3\npress CardButton_skin_ray_default\nwait 0.3\ndump ${OUT}/collection_equip.json\nwait 0.1\npress CollectionTab_effects\nwait 0.2\npress CardButton_fx_frost\nwait 0.3\n")
expect_in(${OUT}/collection_equip.json "\"name\": \"CardButton_skin_ray_blue\", \"type\": \"Button\", \"text\": \"НАДЕТЬ\"")
expect_saved(equip "equipped_skins;ray" skin_ray_default)
# Owned still, though no longer worn: the only place the save names it.
expect_in(${OUT}/equip_data/vornix_save.json "\"skin_ray_blue\"")
expect_saved(equip equipped_effect fx_frost)
expect_saved(equip gold 50)
expect_saved(equip gems 0)

# The shop: gold, gems and the free offer; every tab shown.
enter(ShopButton ShopTab_boosters)
run_game(shop "{\"gold\": 1000, \"gems\": 100}" "${go}shot ${OUT}/shop_heroes.png\nwait 0.1\npress ShopTab_boosters\nwait 0.2\npress ShopCard_booster_hammer_3/CardBuyBtn\nwait 0.3\npress ShopCard_booster_bomb_2/CardBuyBtn\nwait 0.3\nshot ${OUT}/shop_boosters.png\nwait 0.1\npress ShopTab_cosmetics\nwait 0.2\nshot ${OUT}/shop_cosmetics.png\nwait 0.1\npress ShopTab_chests\nwait 0.2\nshot ${OUT}/shop_chests.png\nwait 0.1\npress ShopTab_gold\nwait 0.2\nshot ${OUT}/shop_gold.png\nwait 0.1\npress ShopTab_gems\nwait 0.2\npress ShopCard_gems_ad_free/CardBuyBtn\nwait 0.6\nshot ${OUT}/shop_gems.png\nwait 0.1\ndump ${OUT}/shop_gems.json\nwait 0.1\n")
expect_in(${OUT}/shop_gems.json "\"name\": \"CardBuyBtn\", \"type\": \"Button\", \"text\": \"⏳ ")
expect_saved(shop gold 700)
expect_saved(shop gems 88)
expect_saved(shop "boosters;bomb" 3)

# A chest opened: the grid, mid-opening, the rows and the empty state after Collect.
enter(RewardsButton OpenButton_0)
run_game(chest "{\"gold\": 0, \"chests\": [{\"type\": \"rare\", \"obtained_at\": 1}, {\"type\": \"legendary\", \"obtained_at\": 2}, {\"type\": \"epic\", \"obtained_at\": 3}]}" "${go}shot ${OUT}/rewards.png\nwait 0.1\npress OpenButton_0\nwait 0.7\nshot ${OUT}/chest_glow.png\nwait 0.6\nshot ${OUT}/chest_opening.png\nwait 0.3\nshot ${OUT}/chest_rows.png\nwait 0.1\ndump ${OUT}/chest_rows.json\nwait 0.1\npress CollectButton\nwait 0.3\ndump ${OUT}/rewards_after.json\nwait 0.1\n")
expect_in(${OUT}/chest_rows.json "\"name\": \"CollectButton\"")
expect_in(${OUT}/rewards_after.json "\"text\": \"СУНДУКОВ: 2\"")
string(JSON left LENGTH "${save}" chests)
string(JSON gold GET "${save}" gold)
if(NOT left EQUAL 2 OR gold LESS 110)
  message(FATAL_ERROR "chest: ${left} chests left and ${gold} gold after opening a rare chest")
endif()

run_game(empty "" "${MENU}press RewardsButton\nwait_for EmptyShopButton 3\nwait 0.4\nshot ${OUT}/rewards_empty.png\nwait 0.1\n")
