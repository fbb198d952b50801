// The printing forms that live for the whole run: the data module and the report form, made
// after the start window and destroyed with their owner (the application) at the end of the run.
#pragma once

class QObject;

// Creates trans_dm_fm (which opens its tables; ContentError when they cannot be opened) and
// then trans_rep_fm, both owned by `owner`. The report form is made also when the data module
// cannot be; the module's error is raised afterwards.
void createPrintingForms(QObject *owner);

// Creates trans_dm_fm alone, owned by `owner`; ContentError when its tables cannot be opened.
void createPrintingDataModule(QObject *owner);
