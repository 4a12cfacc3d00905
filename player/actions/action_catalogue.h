// Loading "actions.xml" into the action table.
#pragma once

// Reads "GameDir/actions.xml" into the action table.
void loadActionCatalogue();
