// In-match line-ups and substitutions.
#pragma once

void LINEUP_purgeMatch();
