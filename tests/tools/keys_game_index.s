| The picture index (vexal4) of keys_game: every entry's fourth byte is
| non-zero, so no picture is on either disk and the game has none.
    .fill   256, 1, 0xFF
